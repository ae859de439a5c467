// The real launcher and message service: the opener gets an absolute path or the address as it is,
// the game does not wait for it, and a failed start or a failing opener shows the caller's message.
#include "ShellTestSupport.h"

#include "platform/Sjis.h"
#include "shell/qt/CQtLauncher.h"
#include "shell/qt/CQtMessageService.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// A fake opener: records its arguments, then exits with `exitCode`.
QString WriteOpener(const QString& folder, int exitCode)
{
    // The exit code is part of the script's name, so openers with different exit codes written
    // into one folder get separate files.
    const QString path = folder + QStringLiteral("/opener-%1.sh").arg(exitCode);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The script appends each argument it receives as its own line of opened.txt in the folder, so
    // Opened can read back exactly what the launcher passed, and then exits with the requested
    // code for the launcher to see.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1/opened.txt'\nexit %2\n")
                     .arg(folder)
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    // Owner-only read, write and execute; without the execute bit the launcher could not start the
    // script, and every row would behave like an opener that is not installed.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList Opened(const QString& folder)
{
    QFile file(folder + QStringLiteral("/opened.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline, so one argument gives a
    // one-element list. A missing file gives an empty list, which lets QTRY_COMPARE keep polling
    // until the asynchronous opener has written.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Sets ZELVIK_OPENER for its scope and unsets it on destruction, so the override does not reach
// later tests; any earlier value is not restored.
class CScopedOpener {
public:
    explicit CScopedOpener(const QString& program) { qputenv("ZELVIK_OPENER", program.toLocal8Bit()); }
    ~CScopedOpener() { qunsetenv("ZELVIK_OPENER"); }
};

} // namespace

class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void openerIsXdgOpenUnlessOverridden();
    void fileTargetsBecomeAbsolute_data();
    void fileTargetsBecomeAbsolute();
    void failureShowsTheCallersMessage_data();
    void failureShowsTheCallersMessage();
    void doesNotWaitForTheOpener();
    void messageBoxHasTheGamesCaptionAndIcon_data();
    void messageBoxHasTheGamesCaptionAndIcon();
};

void TestLauncher::openerIsXdgOpenUnlessOverridden()
{
    // Clears any value from the surrounding environment so the default opener is what gets
    // compared.
    qunsetenv("ZELVIK_OPENER");
    QCOMPARE(CQtLauncher::OpenerProgram(), QStringLiteral("xdg-open"));
    CScopedOpener opener(QStringLiteral("/bin/true"));
    QCOMPARE(CQtLauncher::OpenerProgram(), QStringLiteral("/bin/true"));
}

void TestLauncher::fileTargetsBecomeAbsolute_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("argument"); // relative to the game folder when it does not start with a scheme
    QTest::newRow("text report") << "Data/temp.txt"
                                 << "@/Data/temp.txt";
    QTest::newRow("html report") << "Data/temp.html"
                                 << "@/Data/temp.html";
    // A path reaches the opener as the file system's own bytes, whatever the folder is called.
    QTest::newRow("folder with Japanese letters and a blank") << "テスト用/カナリエ 2/Data/temp.txt"
                                                              << "@/テスト用/カナリエ 2/Data/temp.txt";
    QTest::newRow("folder with an accented letter") << "josé/Data/temp.html"
                                                    << "@/josé/Data/temp.html";
    QTest::newRow("web address") << "https://zelvik.example.org/"
                                 << "https://zelvik.example.org/";
    QTest::newRow("plain http with path") << "http://example.org/a?b=1"
                                          << "http://example.org/a?b=1";
}

void TestLauncher::fileTargetsBecomeAbsolute()
{
    QFETCH(QString, target);
    QFETCH(QString, argument);
    CGameFolder folder;
    // '@' becomes the current directory: with a current path of /tmp/g, "@/Data/temp.txt" becomes
    // "/tmp/g/Data/temp.txt". The address rows contain no '@' and stay unchanged.
    argument.replace(QLatin1Char('@'), QDir::currentPath());
    // The conversion is checked on its own first, before any process is started.
    QCOMPARE(CQtLauncher::OpenerArgument(target.toStdString()), argument);

    CRecordingServices services;
    CScopedOpener opener(WriteOpener(folder.Path(), 0));
    CQtLauncher launcher;
    // The opener exits 0, so the failure message passed here must never appear.
    launcher.Open(target.toStdString(), ToSjis("失敗"));
    QTRY_COMPARE(Opened(folder.Path()), QStringList { argument });
    // The pause gives a late failure report time to arrive before the check that nothing was
    // shown.
    QTest::qWait(100);
    QVERIFY(services.messages.shown.empty());
}

void TestLauncher::failureShowsTheCallersMessage_data()
{
    QTest::addColumn<QString>("opener"); // "exit N" for a script that exits with N, else a program
    QTest::addColumn<bool>("fails");
    QTest::newRow("opener succeeds") << "exit 0" << false;
    QTest::newRow("file missing (2)") << "exit 2" << true;
    QTest::newRow("no tool for the type (3)") << "exit 3" << true;
    QTest::newRow("action failed (4)") << "exit 4" << true;
    // This path does not exist, so the start itself fails and no exit code is ever produced.
    QTest::newRow("opener not installed") << "/nonexistent/xdg-open" << true;
}

void TestLauncher::failureShowsTheCallersMessage()
{
    QFETCH(QString, opener);
    QFETCH(bool, fails);
    CGameFolder folder;
    CRecordingServices services;
    // mid(5) skips the five characters of "exit ", so "exit 3" writes a script that exits with 3.
    const QString program = opener.startsWith(QStringLiteral("exit "))
        ? WriteOpener(folder.Path(), opener.mid(5).toInt())
        : opener;
    CScopedOpener scoped(program);
    CQtLauncher launcher;
    launcher.Open("Data/temp.txt", ToSjis("メモ帳が起動できません"));
    if (fails) {
        // Polled, because a failure is only known after the opener process has ended.
        QTRY_COMPARE(services.messages.shown.size(), size_t(1));
        QCOMPARE(services.messages.shown[0].text, QStringLiteral("メモ帳が起動できません"));
        // Every failing row expects the Exclamation icon, whatever the cause.
        QVERIFY(services.messages.shown[0].icon == MessageIcon::Exclamation);
    } else {
        QTRY_COMPARE(Opened(folder.Path()).size(), 1);
    }
    // Only one message, even after the opener is long gone.
    QTest::qWait(300);
    // After 300 ms the count is checked again, so a duplicate report that arrives late would still
    // be caught.
    QCOMPARE(services.messages.shown.size(), size_t(fails ? 1 : 0));
}

void TestLauncher::doesNotWaitForTheOpener()
{
    CGameFolder folder;
    CRecordingServices services;
    // This opener waits until the test lets it go (or 20 s), then reports failure.
    const QString path = folder.Path() + QStringLiteral("/waiting-opener.sh");
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The loop polls every 0.1 s, up to 200 times, for a file named go. It then touches finished
    // and exits with 4, which the launcher must report as a failure.
    script.write(QStringLiteral("#!/bin/sh\ni=0\nwhile [ ! -e '%1/go' ] && [ $i -lt 200 ]; do sleep 0.1; "
                                "i=$((i+1)); done\ntouch '%1/finished'\nexit 4\n")
                     .arg(folder.Path())
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CScopedOpener opener(path);

    CQtLauncher launcher;
    launcher.Open("https://zelvik.example.org/", ToSjis("ブラウザが起動できません"));
    // Back from Open while the opener has not finished, and nothing shown yet.
    QVERIFY(!QFile::exists(folder.Path() + QStringLiteral("/finished")));
    QVERIFY(services.messages.shown.empty());

    QFile go(folder.Path() + QStringLiteral("/go"));
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    // The 10 s limit covers the script's last 0.1 s sleep plus process exit and the report.
    QTRY_COMPARE_WITH_TIMEOUT(services.messages.shown.size(), size_t(1), 10000);
    // The message arrives only once the opener has run to its end.
    QVERIFY(QFile::exists(folder.Path() + QStringLiteral("/finished")));
}

void TestLauncher::messageBoxHasTheGamesCaptionAndIcon_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("boxIcon");
    QTest::newRow("error") << int(MessageIcon::Error) << int(QMessageBox::Critical);
    QTest::newRow("exclamation") << int(MessageIcon::Exclamation) << int(QMessageBox::Warning);
    QTest::newRow("information") << int(MessageIcon::Information) << int(QMessageBox::Information);
}

void TestLauncher::messageBoxHasTheGamesCaptionAndIcon()
{
    QFETCH(int, icon);
    QFETCH(int, boxIcon);
    QWidget owner;
    owner.show();
    CQtMessageService service;
    service.SetOwner(&owner);
    bool seen = false;
    // The callback receives the message box. It checks the fixed caption, the decoded text, the
    // mapped icon, the single Ok button and the parent, then clicks Ok so the box closes.
    CModalDriver driver("QMessageBox", [&](QWidget* widget) {
        auto* box = static_cast<QMessageBox*>(widget);
        seen = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("カナリエ"));
        QCOMPARE(box->text(), QStringLiteral("Data/temp.txt: ファイルが見つかりません"));
        QCOMPARE(int(box->icon()), boxIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->parentWidget(), &owner);
        box->button(QMessageBox::Ok)->click();
    });
    // The text is passed in Shift-JIS and is expected back as the decoded string above.
    service.ShowMessage(ToSjis("Data/temp.txt: ファイルが見つかりません"), static_cast<MessageIcon>(icon));
    QVERIFY(driver.Fired());
    QVERIFY(seen);
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
