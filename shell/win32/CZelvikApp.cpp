#include "shell/win32/CZelvikApp.h"

#include "platform/Services.h"
#include "platform/Sjis.h"
#include "shell/win32/CAboutDlg.h"
#include "shell/win32/CMainFrame.h"
#include "shell/win32/CZelvikDoc.h"
#include "shell/win32/CZelvikView.h"
#include "shell/win32/ShellProbe.h"
#include "shell/win32/SystemLibrary.h"

#include <cstdio>

namespace {

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// A test build watches what a later copy found.
void LogForTests(const char* line)
{
    if (IShellProbe* probe = ShellProbe())
        probe->Activation(line);
}

} // namespace

CZelvikApp::CZelvikApp() = default;

CZelvikApp::~CZelvikApp()
{
    ExitInstance();
    // The mutex is the process's until it ends; the system releases it then.
}

std::wstring CZelvikApp::InstanceNameOf(const std::wstring& programPath)
{
    const size_t slash = programPath.find_last_of(L"\\/:");
    std::wstring name = slash == std::wstring::npos ? programPath : programPath.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return name;
}

bool CZelvikApp::ActivateRunningCopy(const std::wstring& instanceName)
{
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (!GetPropW(window, instanceName.c_str()))
            continue;
        // The pop-up is read before the window is touched: once the other copy has carried out the
        // restore or the activation, the window itself is its last active pop-up.
        HWND popup = GetLastActivePopup(window);
        const bool minimised = IsIconic(window) != FALSE;
        if (minimised)
            ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
        SetForegroundWindow(popup);
        wchar_t className[64] = {};
        GetClassNameW(popup, className, 64);
        char line[160];
        std::snprintf(line, sizeof line, "activate minimised=%d popup=%s", minimised ? 1 : 0,
            popup == window ? "frame" : (wcscmp(className, L"#32770") == 0 ? "dialog" : "other"));
        LogForTests(line);
        return true;
    }
    LogForTests("activate none");
    return false;
}

bool CZelvikApp::InitInstance()
{
    m_strInstanceName = InstanceNameOf(ProgramPath());
    // Ownership requested; whether it already existed is read at once. A mutex that cannot be made
    // for any other reason does not keep the game from starting.
    m_hMutex = CreateMutexW(nullptr, TRUE, m_strInstanceName.c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ActivateRunningCopy(m_strInstanceName);
        return false;
    }

    // The options dialog's up-down control needs them; a game that could never show it does not start.
    if (!LoadCommonControls()) {
        ShowMessage(
            ToSjis("コモン コントロールを読み込めません。カナリエを起動できません。"), MessageIcon::Error);
        return false;
    }
    m_pDocument = std::make_unique<CZelvikDoc>();
    m_pFrame = std::make_unique<CMainFrame>(this, m_pDocument.get());
    // Among other causes, the view's 100 ms timer could not be set.
    if (!m_pFrame->Create()) {
        ShowMessage(ToSjis("ウィンドウを作成できません。カナリエを起動できません。"), MessageIcon::Error);
        return false;
    }
    // The first frame is drawn before the window first shows, so it never shows an empty canvas.
    m_pFrame->GetView()->RedrawPass();
    HWND frame = m_pFrame->GetSafeHwnd();
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetPropW(frame, m_strInstanceName.c_str(), reinterpret_cast<HANDLE>(1));
    return true;
}

int CZelvikApp::Run()
{
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1)
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void CZelvikApp::ExitInstance()
{
    m_pFrame.reset();
    m_pDocument.reset();
}

void CZelvikApp::OnAppAbout()
{
    CAboutDlg dialog;
    dialog.DoModal(m_pFrame ? m_pFrame->GetSafeHwnd() : nullptr);
}
