#include "shell/qt/CZelvikApp.h"

#include "shell/qt/CAboutDlg.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSingleInstance.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/DialogUnits.h"
#include "shell/qt/ShellText.h"

#include <QApplication>
#include <QFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The single-instance tests watch for activation requests through this file.
void LogForTests(const QByteArray& line)
{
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
    ExitInstance();
}

void CZelvikApp::ExitInstance()
{
    if (m_builder.joinable())
        m_builder.join();
    m_pFrame.reset();
    m_pDocument.reset();
    m_pInstance.reset();
}

void CZelvikApp::CHeldMessages::ShowMessage(const std::string& textSjis, MessageIcon icon)
{
    held.emplace_back(textSjis, icon);
}

void CZelvikApp::BeginEarly(const QString& programPath)
{
    m_pInstance = std::make_unique<CSingleInstance>(CSingleInstance::InstanceNameOf(programPath));
    m_bFirst = m_pInstance->TryLock();
    if (!m_bFirst)
        return;
    // The worker touches nothing of the toolkit; its messages wait for the user-interface thread.
    m_services = Services();
    CServices held = m_services;
    held.pMessages = &m_heldMessages;
    SetServices(held);
    m_builder = std::thread([this] {
        try {
            m_pDocument = std::make_unique<CZelvikDoc>();
        } catch (...) {
            m_pBuildError = std::current_exception();
        }
    });
}

void CZelvikApp::FinishDocument()
{
    m_builder.join();
    SetServices(m_services);
    for (const auto& [text, icon] : m_heldMessages.held)
        ShowMessage(text, icon);
    m_heldMessages.held.clear();
    if (m_pBuildError)
        std::rethrow_exception(m_pBuildError);
}

bool CZelvikApp::InitInstance()
{
    if (!m_pInstance) {
        const QStringList arguments = QCoreApplication::arguments();
        BeginEarly(arguments.isEmpty() ? QCoreApplication::applicationFilePath() : arguments.first());
    }
    if (!m_bFirst) {
        m_pInstance->AskFirstToActivate();
        return false;
    }
    FinishDocument();
#ifdef __GLIBC__
    // Decoding the pictures freed large buffers; hand them back before the window takes its share.
    malloc_trim(0);
#endif
    m_pInstance->Listen();
    connect(m_pInstance.get(), &CSingleInstance::ActivationRequested, this, &CZelvikApp::BringToFront);

    // Menus and dialogs speak Japanese: with a Japanese face as the application's font, Qt need not
    // search for a fallback face for every menu text, which made the first frame late.
    QApplication::setFont(DialogFont());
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
    const bool minimised = m_pFrame->isMinimized();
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
    LogForTests(QByteArrayLiteral("activate minimised=") + (minimised ? "1" : "0")
        + " modal=" + (modal ? modal->metaObject()->className() : "none"));
}
