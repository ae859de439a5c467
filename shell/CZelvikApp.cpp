/*
 * Starts the game once per instance name and ends it in a set order. InitInstance first claims the
 * name derived from the program path; a later copy only asks the first one to come forward and
 * returns false, so no document or window is ever built for it. The first copy builds the
 * document, then the frame that points at it, and answers activation requests through
 * BringToFront. The destructor tears the frame down before the document.
 */
#include "shell/CZelvikApp.h"

#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CSingleInstance.h"
#include "shell/CZelvikDoc.h"
#include "shell/ShellText.h"

#include <QApplication>
#include <QFile>

namespace {

// The single-instance tests watch for activation requests through this file.
void LogForTests(const QByteArray& line)
{
    // Without the variable, nothing is written.
    const QString path = qEnvironmentVariable("ZELVIK_TEST_LOG");
    if (path.isEmpty())
        return;
    QFile log(path);
    if (log.open(QIODevice::Append))
        log.write(line + '\n');
}

} // namespace

CZelvikApp::CZelvikApp() = default;

CZelvikApp::~CZelvikApp()
{
    // The frame and its view hold the document's pointer, so they go while the document still
    // exists.
    m_pFrame.reset();
    m_pDocument.reset();
}

bool CZelvikApp::InitInstance()
{
    const QStringList arguments = QCoreApplication::arguments();
    // An empty argument list falls back to the executable's path, so the instance name always has
    // a program to come from.
    const QString program = arguments.isEmpty() ? QCoreApplication::applicationFilePath() : arguments.first();
    m_pInstance = std::make_unique<CSingleInstance>(CSingleInstance::InstanceNameOf(program));
    // A second copy wakes the first and returns false, so main never enters the event loop for it.
    if (!m_pInstance->TryBecomeFirst()) {
        m_pInstance->AskFirstToActivate();
        return false;
    }
    connect(m_pInstance.get(), &CSingleInstance::ActivationRequested, this, &CZelvikApp::BringToFront);

    // The document builds the test object: pictures, options, option file, fonts.
    m_pDocument = std::make_unique<CZelvikDoc>();
    m_pFrame = std::make_unique<CMainFrame>(m_pDocument.get());
    connect(m_pFrame.get(), &CMainFrame::AboutRequested, this, &CZelvikApp::OnAppAbout);
    m_pFrame->setWindowTitle(AppTitle());
    m_pFrame->show();
    return true;
}

void CZelvikApp::OnAppAbout()
{
    CAboutDlg dialog(m_pFrame.get());
    dialog.DoModal();
}

void CZelvikApp::BringToFront()
{
    if (!m_pFrame)
        return;
    // Read before restoring, so the log reports the state the request found.
    const bool minimised = m_pFrame->isMinimized();
    // Clears only the minimised bit and keeps the other window-state flags.
    if (minimised)
        m_pFrame->setWindowState(m_pFrame->windowState() & ~Qt::WindowMinimized);
    m_pFrame->show();
    m_pFrame->raise();
    m_pFrame->activateWindow();
    // An open dialog of this copy comes to the front above its window.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
        modal->raise();
        modal->activateWindow();
    }
    // For example "activate minimised=1 modal=CAboutDlg", or "modal=none" when no dialog is open.
    LogForTests(QByteArrayLiteral("activate minimised=") + (minimised ? "1" : "0")
        + " modal=" + (modal ? modal->metaObject()->className() : "none"));
}
