// The About box: its texts, the support-site button's launch and failure message, and closing.
#include "ShellTestSupport.h"

#include "content/Globals.h"
#include "shell/qt/CAboutDlg.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CZelvikApp.h"
#include "shell/qt/CZelvikDoc.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void showsProductVersionAndSite();
    void supportSiteLaunchesAndStaysOpen();
    void launchFailureShowsTheMessage();
    void enterAtOnceOpensTheSite();
    void escapeAndOkClose_data();
    void escapeAndOkClose();
    void opensCentredOverTheMainWindowFromTheMenu();
};

void TestAbout::showsProductVersionAndSite()
{
    // The dialog is only constructed, not shown; the labels' texts can be read directly.
    CAboutDlg dialog;
    QStringList texts;
    // Labels with no text are skipped, so only strings a player reads are compared.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("カナリエ")));
    QVERIFY(texts.contains(QStringLiteral("Version 1.50")));
    QVERIFY(texts.contains(QStringLiteral("サポートサイト")));
    QVERIFY(texts.contains(QStringLiteral("Copyright (C) ぽるみね")));
    QCOMPARE(dialog.SupportSiteButton()->text(), QString::fromStdString(g_strSupportSite));
    QVERIFY(dialog.SupportSiteButton()->isDefault());
    QCOMPARE(dialog.OkButton()->text(), QStringLiteral("OK"));
    // No caption bar.
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
}

void TestAbout::supportSiteLaunchesAndStaysOpen()
{
    // Installed before the dialog exists, so the click is recorded instead of starting a browser.
    CRecordingServices services;
    CAboutDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Each press adds exactly one launch: after press 2 the log holds 2 entries, and the dialog is
    // still visible.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(dialog.SupportSiteButton(), Qt::LeftButton);
        QCOMPARE(services.launcher.launches.size(), size_t(press));
        QCOMPARE(services.launcher.launches.back().target, g_strSupportSite);
        QCOMPARE(
            services.launcher.launches.back().failureMessage, QStringLiteral("ブラウザが起動できません"));
        QVERIFY(dialog.isVisible());
    }
    QVERIFY(services.messages.shown.empty());
}

void TestAbout::launchFailureShowsTheMessage()
{
    CRecordingServices services;
    // CLaunchLog then reports the failure text through ::ShowMessage, which lands in
    // services.messages with the exclamation icon.
    services.launcher.failEveryLaunch = true;
    CAboutDlg dialog;
    dialog.show();
    QTest::mouseClick(dialog.SupportSiteButton(), Qt::LeftButton);
    QCOMPARE(services.messages.shown.size(), size_t(1));
    QCOMPARE(services.messages.shown[0].text, QStringLiteral("ブラウザが起動できません"));
    QVERIFY(services.messages.shown[0].icon == MessageIcon::Exclamation);
    QVERIFY(dialog.isVisible());
}

void TestAbout::enterAtOnceOpensTheSite()
{
    CRecordingServices services;
    CAboutDlg dialog;
    dialog.show();
    // The window must be active for the default button to hold the focus that Return is sent to.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.SupportSiteButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(services.launcher.launches.size(), size_t(1));
    QVERIFY(dialog.isVisible());
}

void TestAbout::escapeAndOkClose_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("OK") << false;
}

void TestAbout::escapeAndOkClose()
{
    QFETCH(bool, escape);
    CRecordingServices services;
    CAboutDlg dialog;
    // DoModal blocks in its own loop, so the driver's timer acts from inside it. The Escape row
    // sends Escape to the support button; the OK row clicks OK.
    CModalDriver driver("CAboutDlg", [&](QWidget* widget) {
        auto* about = static_cast<CAboutDlg*>(widget);
        if (escape)
            QTest::keyClick(about->SupportSiteButton(), Qt::Key_Escape);
        else
            QTest::mouseClick(about->OkButton(), Qt::LeftButton);
    });
    // Returns once the dialog closes, either by the driver's action or by its timeout closing it.
    dialog.DoModal();
    QVERIFY(driver.Fired());
    QVERIFY(!dialog.isVisible());
    QVERIFY(services.launcher.launches.empty());
}

void TestAbout::opensCentredOverTheMainWindowFromTheMenu()
{
    CGameFolder folder;
    CRecordingServices services;
    CZelvikApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // Starts far off, so the check below also fails when the driver never ran.
    QPoint offset(1000, 1000);
    CModalDriver driver("CAboutDlg", [&](QWidget* widget) {
        // Compares the dialog's centre with the centre of the frame's outer geometry. Closing the
        // dialog lets the menu action return.
        offset = widget->geometry().center() - frame->frameGeometry().center();
        widget->close();
    });
    // Fired is checked right after trigger returns, so the dialog must have opened and been
    // handled during this call.
    frame->m_pAbout->trigger();
    QVERIFY(driver.Fired());
    // Allows 2 px in x and y together for rounding when centring. The message prints the offset
    // actually measured.
    QVERIFY2(
        offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
