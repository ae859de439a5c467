/*
 * Provides the helpers the shell tests share: a throwaway game folder, recording services, a
 * driver for modal dialogs and a writer for the question pool. CGameFolder switches the current
 * folder and TMPDIR to its QTemporaryDir and puts both back when destroyed. CRecordingServices
 * points the global services at its own CMessageLog and CLaunchLog, so a failing launch's
 * ::ShowMessage ends up in that same message log. CModalDriver polls with a timer that runs inside
 * whichever modal loop the test enters next. WriteQuestionPool writes relative paths, so it needs
 * a CGameFolder to be current.
 */
#include "ShellTestSupport.h"

#include "platform/Sjis.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <memory>

// The old current folder and TMPDIR are read in the initializer list, before the body changes
// them, so the destructor can restore them.
CGameFolder::CGameFolder()
    : m_strOldCurrent(QDir::currentPath())
    , m_oldTmp(qgetenv("TMPDIR"))
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("Data/question"));
    root.mkpath(QStringLiteral("Data/picture"));
    QDir::setCurrent(m_dir.path());
    qputenv("TMPDIR", m_dir.path().toLocal8Bit());
}

CGameFolder::~CGameFolder()
{
    // The QTemporaryDir member is destroyed after this body, so the folder is left before it is
    // removed.
    QDir::setCurrent(m_strOldCurrent);
    // qgetenv gives an empty value for both an unset and an empty TMPDIR; in either case the
    // variable is removed again.
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

void CMessageLog::ShowMessage(const std::string& textSjis, MessageIcon icon)
{
    shown.push_back({ QString::fromUtf8(ToUtf8(textSjis)), icon });
    if (onShow)
        onShow();
}

void CLaunchLog::Open(const std::string& target, const std::string& failureMessageSjis)
{
    launches.push_back({ target, QString::fromUtf8(ToUtf8(failureMessageSjis)) });
    // ::ShowMessage goes to whichever message service is installed; under CRecordingServices that
    // is the sibling CMessageLog.
    if (failEveryLaunch)
        ::ShowMessage(failureMessageSjis, MessageIcon::Exclamation);
}

CRecordingServices::CRecordingServices()
{
    CServices services;
    services.pMessages = &messages;
    services.pLauncher = &launcher;
    SetServices(services);
}

CRecordingServices::~CRecordingServices()
{
    // This installs an empty CServices, not the services that were in place before construction.
    SetServices(CServices {});
}

CModalDriver::CModalDriver(const char* className, std::function<void(QWidget*)> action, int timeoutMs)
{
    // The timer has no parent and deletes itself through deleteLater, both when it acts and when
    // it times out. Its slot captures `this`, so the driver must outlive the timer.
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(timeoutMs);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, className, action, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        // inherits matches the Qt meta-object class name, so className must name a Q_OBJECT class.
        // The visibility check waits until the dialog is actually shown.
        if (modal && modal->inherits(className) && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            m_bFired = true;
            action(modal);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            // Close whatever is open so the test does not hang.
            if (modal)
                modal->close();
        }
    });
    timer->start();
}

void WriteQuestionPool()
{
    // ASCII is valid Shift-JIS; CR LF as the real files have.
    const QByteArray text
        = QByteArrayLiteral("Title\r\n\\\r\nQuestion text\r\n\\\r\nChoice A\r\nChoice B\r\n"
                            "Choice C\r\n\\\r\nDiagnosis\r\n\\\r\n\\\r\nResult A\r\nResult B\r\n"
                            "Result C\r\n");
    // Writes Data/question/1.txt through 155.txt. A file that fails to open is skipped without an
    // error.
    for (int n = 1; n <= 155; ++n) {
        QFile file(QStringLiteral("Data/question/%1.txt").arg(n));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
}
