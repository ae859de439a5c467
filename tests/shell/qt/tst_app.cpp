// Start-up within one process: the caption, the single-instance lock and socket, and a request to
// come to the front.
#include "ShellTestSupport.h"

#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSingleInstance.h"
#include "shell/qt/CZelvikApp.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"
#include "shell/qt/ShellProbe.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Appends what the running copy did to a file, as the test build of the game does.
class CLogProbe : public IShellProbe {
public:
    explicit CLogProbe(const QString& path)
        : m_strPath(path)
    {
        SetShellProbe(this);
    }
    ~CLogProbe() override { SetShellProbe(nullptr); }
    void Activation(const QByteArray& line) override
    {
        QFile log(m_strPath);
        if (log.open(QIODevice::Append))
            log.write(line + '\n');
    }
    void FirstPaint() override { }
    QString Opener() override { return {}; }

private:
    QString m_strPath;
};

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
    void lockAndSocketStayOutOfTheSharedTemporaryFolder();
    void activationRestoresAndRaisesTheDialog();
};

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
    QVERIFY(CSingleInstance::KeyFor(name).startsWith(name + QLatin1Char('-')));
}

void TestApp::secondInstanceAsksTheFirst()
{
    CGameFolder folder;
    CSingleInstance first(QStringLiteral("zelvik-test"));
    QVERIFY(first.TryBecomeFirst());
    QSignalSpy requests(&first, &CSingleInstance::ActivationRequested);

    CSingleInstance second(QStringLiteral("zelvik-test"));
    QVERIFY(!second.TryBecomeFirst());
    QVERIFY(second.AskFirstToActivate(3000));
    QTRY_COMPARE(requests.count(), 1);

    // Once a first copy has gone, its lock no longer keeps a new copy out.
    {
        CSingleInstance gone(QStringLiteral("zelvik-other"));
        QVERIFY(gone.TryBecomeFirst());
    }
    CSingleInstance again(QStringLiteral("zelvik-other"));
    QVERIFY(again.TryBecomeFirst());
}

void TestApp::differentNamesDoNotMeet()
{
    CGameFolder folder;
    CSingleInstance first(QStringLiteral("zelvik"));
    QVERIFY(first.TryBecomeFirst());
    CSingleInstance renamed(QStringLiteral("zelvik2"));
    QVERIFY(renamed.TryBecomeFirst());
    CSingleInstance nobody(QStringLiteral("zelvik3"));
    QVERIFY(nobody.TryBecomeFirst());
}

// Another user can make names in the shared temporary folder: a lock there, held by a live process,
// kept the player's game from starting.
void TestApp::lockAndSocketStayOutOfTheSharedTemporaryFolder()
{
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedHome = qgetenv("HOME");
    QTemporaryDir shared;
    QTemporaryDir runtime;
    QTemporaryDir home;
    QVERIFY(QFile::setPermissions(
        runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("TMPDIR", shared.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString key = CSingleInstance::KeyFor(QStringLiteral("zelvik-planted"));
    QLockFile planted(shared.path() + QLatin1Char('/') + key + QStringLiteral(".lock"));
    QVERIFY(planted.tryLock(0));
    {
        CSingleInstance first(QStringLiteral("zelvik-planted"));
        QVERIFY(first.TryBecomeFirst());
        QVERIFY(QFile::exists(runtime.path() + QLatin1Char('/') + key + QStringLiteral(".lock")));
        QVERIFY(QFileInfo::exists(runtime.path() + QLatin1Char('/') + key));
    }
    // Without a runtime folder: a folder of the player's own, private to them.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("HOME", home.path().toLocal8Bit());
    {
        CSingleInstance first(QStringLiteral("zelvik-planted"));
        QVERIFY(first.TryBecomeFirst());
        const QString own = home.path() + QStringLiteral("/.cache/zelvik");
        QVERIFY(QFile::exists(own + QLatin1Char('/') + key + QStringLiteral(".lock")));
        QCOMPARE(QFile::permissions(own)
                & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
            QFileDevice::Permissions());
    }
    qputenv("TMPDIR", savedTmp);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("HOME", savedHome);
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    if (savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
}

void TestApp::activationRestoresAndRaisesTheDialog()
{
    CGameFolder folder;
    CRecordingServices services;
    const QString log = folder.Path() + QStringLiteral("/activation.log");
    CLogProbe probe(log);
    CZelvikApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));

    frame->showMinimized();
    QTRY_VERIFY(frame->isMinimized());
    {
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

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray("activate minimised=1 modal=none"));
    QCOMPARE(lines.value(1), QByteArray("activate minimised=0 modal=CEditOptionDlg"));
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
