// Start-up within one process: the caption, the single-instance lock and socket, and a request to
// come to the front.
#include "ShellTestSupport.h"

#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSingleInstance.h"
#include "shell/qt/CZelvikApp.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Counts newline characters, so each finished log line counts once. A file that cannot be opened
// yet counts as zero, which lets QTRY_COMPARE keep polling instead of failing.
int LogLineCount(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT
private slots:
    void captionAfterStart();
    void instanceNameIsTheProgramsBaseName_data();
    void instanceNameIsTheProgramsBaseName();
    void secondInstanceAsksTheFirst();
    void differentNamesDoNotMeet();
    void activationRestoresAndRaisesTheDialog();
};

// Runs the whole start-up in this process. The folder and services objects are constructed before
// the app, so they exist while InitInstance runs.
void TestApp::captionAfterStart()
{
    CGameFolder folder;
    CRecordingServices services;
    CZelvikApp app;
    QVERIFY(app.InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(app.GetMainFrame()));
    QCOMPARE(app.GetMainFrame()->windowTitle(), QStringLiteral("カナリエ"));
    QVERIFY(app.GetMainFrame()->GetView()->ShownFrame());
    QCOMPARE(app.GetDocument()->m_questionView.GetState(), STATE_TITLE);
}

// Only the base name survives: absolute or relative folders and the last extension are dropped
// ("/x/zelvik.exe" gives "zelvik"). A renamed copy keeps its own name, so "zelvik2" counts as a
// separate instance.
void TestApp::instanceNameIsTheProgramsBaseName_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "zelvik"
                           << "zelvik";
    QTest::newRow("with folder") << "/opt/game/zelvik"
                                 << "zelvik";
    QTest::newRow("relative folder") << "./build/zelvik"
                                     << "zelvik";
    QTest::newRow("last extension dropped") << "/x/zelvik.exe"
                                            << "zelvik";
    QTest::newRow("renamed copy") << "/x/zelvik2"
                                  << "zelvik2";
}

void TestApp::instanceNameIsTheProgramsBaseName()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QCOMPARE(CSingleInstance::InstanceNameOf(program), name);
    // The key must begin with the name and a hyphen, e.g. "zelvik-"; what follows the hyphen is
    // not pinned down here.
    QVERIFY(CSingleInstance::KeyFor(name).startsWith(name + QLatin1Char('-')));
}

void TestApp::secondInstanceAsksTheFirst()
{
    CGameFolder folder;
    CSingleInstance first(QStringLiteral("zelvik-test"));
    QVERIFY(first.TryBecomeFirst());
    // The spy is attached after first holds the lock and before second asks, so the single request
    // is counted.
    QSignalSpy requests(&first, &CSingleInstance::ActivationRequested);

    CSingleInstance second(QStringLiteral("zelvik-test"));
    QVERIFY(!second.TryBecomeFirst());
    QVERIFY(second.AskFirstToActivate(3000));
    // QTRY_COMPARE keeps processing events until the count reaches 1 or times out, since the
    // request arrives asynchronously.
    QTRY_COMPARE(requests.count(), 1);

    // Once a first copy has gone, its lock no longer keeps a new copy out.
    {
        // The inner scope destroys gone before again is constructed under the same name.
        CSingleInstance gone(QStringLiteral("zelvik-other"));
        QVERIFY(gone.TryBecomeFirst());
    }
    CSingleInstance again(QStringLiteral("zelvik-other"));
    QVERIFY(again.TryBecomeFirst());
}

void TestApp::differentNamesDoNotMeet()
{
    CGameFolder folder;
    // All three names win their own lock while the others are still held, so locks only clash on
    // equal names.
    CSingleInstance first(QStringLiteral("zelvik"));
    QVERIFY(first.TryBecomeFirst());
    CSingleInstance renamed(QStringLiteral("zelvik2"));
    QVERIFY(renamed.TryBecomeFirst());
    CSingleInstance nobody(QStringLiteral("zelvik3"));
    QVERIFY(nobody.TryBecomeFirst());
}

void TestApp::activationRestoresAndRaisesTheDialog()
{
    CGameFolder folder;
    CRecordingServices services;
    const QString log = folder.Path() + QStringLiteral("/activation.log");
    // Set before the app is constructed and unset once the dialog has closed, so only activations
    // in between are logged to this file.
    qputenv("ZELVIK_TEST_LOG", log.toLocal8Bit());
    CZelvikApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));

    // The frame is minimised first, so the first activation logs minimised=1.
    frame->showMinimized();
    QTRY_VERIFY(frame->isMinimized());
    {
        // Takes the name the running app derived from the same program path, so this copy meets
        // the app's lock and loses.
        CSingleInstance second(CSingleInstance::InstanceNameOf(QCoreApplication::arguments().first()));
        QVERIFY(!second.TryBecomeFirst());
        QVERIFY(second.AskFirstToActivate(3000));
    }
    QTRY_VERIFY(!frame->isMinimized());

    // With the options dialog open, that dialog is what comes forward.
    CModalDriver driver("CEditOptionDlg", [&](QWidget* dialog) {
        CSingleInstance second(CSingleInstance::InstanceNameOf(QCoreApplication::arguments().first()));
        QVERIFY(second.AskFirstToActivate(3000));
        QTRY_COMPARE(LogLineCount(log), 2);
        dialog->close();
    });
    app.GetDocument()->OnEditOptions();
    QVERIFY(driver.Fired());
    qunsetenv("ZELVIK_TEST_LOG");

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The first line comes from the minimised frame with no dialog open. The second comes from the
    // restored frame with the options dialog open.
    QCOMPARE(lines.value(0), QByteArray("activate minimised=1 modal=none"));
    QCOMPARE(lines.value(1), QByteArray("activate minimised=0 modal=CEditOptionDlg"));
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
