#include "shell/win32/CMainFrame.h"

#include "shell/win32/CZelvikApp.h"
#include "shell/win32/CZelvikDoc.h"
#include "shell/win32/CZelvikView.h"
#include "shell/win32/Dpi.h"
#include "shell/win32/Resource.h"
#include "shell/win32/ShellText.h"
#include "shell/win32/WindowProc.h"

#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"ZelvikFrame";

} // namespace

CMainFrame::CMainFrame(CZelvikApp* app, CZelvikDoc* document)
    : m_pApp(app)
    , m_pDocument(document)
{
}

CMainFrame::~CMainFrame()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

DWORD CMainFrame::FrameStyle()
{
    // A caption, a system menu and a minimise box; no resizing border, no maximise box.
    return WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
}

RECT CMainFrame::FrameRect(DWORD style, int screenWidth, int screenHeight)
{
    const SIZE view = CZelvikView::WindowSize();
    RECT outer { 0, 0, view.cx, view.cy };
    AdjustWindowRectEx(&outer, style, TRUE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Centred on the primary screen; on a screen smaller than the window the corner goes negative.
    const int x = (screenWidth - width) / 2;
    const int y = (screenHeight - height) / 2;
    return RECT { x, y, x + width, y + height };
}

RECT CMainFrame::FrameRect(DWORD style, int screenWidth, int screenHeight, UINT dpi)
{
    const SIZE view = CZelvikView::WindowSize(dpi);
    RECT outer { 0, 0, view.cx, view.cy };
    AdjustWindowRectForDpi(&outer, style, true, 0, dpi);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int x = (screenWidth - width) / 2;
    const int y = (screenHeight - height) / 2;
    return RECT { x, y, x + width, y + height };
}

bool CMainFrame::Create()
{
    static const bool registered = [] {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ForwardToOwner<CMainFrame>;
        wc.hInstance = ModuleInstance();
        wc.hIcon = LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME));
        wc.hIconSm = static_cast<HICON>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME),
            IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered)
        return false;
    const DWORD style = FrameStyle();
    // The window opens on the primary screen, at its DPI; fitting it to its view below corrects
    // whatever the system measures differently once the window exists.
    const RECT frame
        = FrameRect(style, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), WindowDpi(nullptr));
    HMENU menu = LoadMenuW(ModuleInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    m_hWnd = CreateWindowExW(0, kClassName, AppTitle().c_str(), style, frame.left, frame.top,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, menu, ModuleInstance(), this);
    if (!m_hWnd) {
        if (menu)
            DestroyMenu(menu);
        return false;
    }
    FitClientArea();
    return m_pView != nullptr;
}

// A menu bar that wraps onto a second line takes room from the client area: grow the frame so the
// view keeps its size, and centre it again.
void CMainFrame::FitClientArea(EPlace place)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    const SIZE view = m_pView ? CZelvikView::WindowSize(m_pView->Dpi()) : CZelvikView::WindowSize();
    const int dx = view.cx - (client.right - client.left);
    const int dy = view.cy - (client.bottom - client.top);
    if (dx == 0 && dy == 0)
        return;
    RECT outer;
    GetWindowRect(m_hWnd, &outer);
    const int width = outer.right - outer.left + dx;
    const int height = outer.bottom - outer.top + dy;
    if (place == EPlace::Kept) {
        SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        return;
    }
    SetWindowPos(m_hWnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainFrame::OnDpiChanged(UINT dpi, const RECT& suggested)
{
    SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_pView)
        return;
    m_pView->OnDpiChanged(dpi);
    // The system scales the suggestion from the old size; the menu bar need not scale alike.
    FitClientArea(EPlace::Kept);
}

LRESULT CMainFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_pView = std::make_unique<CZelvikView>(m_pDocument);
        if (!m_pView->Create(m_hWnd)) {
            m_pView.reset();
            return -1;
        }
        return 0;
    case WM_SETFOCUS:
        // The keys belong to the view.
        if (m_pView && m_pView->GetSafeHwnd())
            SetFocus(m_pView->GetSafeHwnd());
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_INITMENUPOPUP:
        UpdateCommands(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 && lParam == 0 && OnCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_QUERYENDSESSION:
        // Nothing of the game waits to be saved: the session may end.
        return TRUE;
    case WM_ENDSESSION:
        // The system ends the process once this returns, without the usual exit: clean up now.
        if (wParam)
            OnEndSession();
        return 0;
    case WM_DESTROY:
        // The view goes with the frame; the mark that a later start looks for goes first.
        RemovePropW(m_hWnd, m_pApp->InstanceName().c_str());
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CMainFrame::OnEndSession()
{
    // No pass may run after this (it could write a report again).
    if (m_pView)
        m_pView->StopPasses();
    m_pDocument->m_questionView.DeleteReportFiles();
}

void CMainFrame::UpdateCommands(HMENU menu) const
{
    const std::pair<UINT, ECommand> commands[] = {
        { ID_RETURN_TITLE, ECommand::ReturnToTitle },
        { ID_BACK_QUESTION, ECommand::BackOneQuestion },
        { ID_RESTART_SAME, ECommand::RestartSameQuestions },
        { ID_RESTART_OTHER, ECommand::RestartOtherQuestions },
        { ID_EDIT_OPTIONS, ECommand::EditOptions },
    };
    for (const auto& [id, command] : commands)
        EnableMenuItem(menu, id, MF_BYCOMMAND | (m_pDocument->IsEnabled(command) ? MF_ENABLED : MF_GRAYED));
}

bool CMainFrame::OnCommand(UINT id)
{
    switch (id) {
    case ID_RETURN_TITLE:
        m_pDocument->OnReturnToTitle();
        return true;
    case ID_RESTART_SAME:
        m_pDocument->OnRestartSameQuestions();
        return true;
    case ID_RESTART_OTHER:
        m_pDocument->OnRestartOtherQuestions();
        return true;
    case ID_BACK_QUESTION:
        m_pDocument->OnBackOneQuestion();
        return true;
    case ID_EDIT_OPTIONS:
        // The menu greys it during a test; a command that arrives all the same changes nothing then.
        if (m_pDocument->IsEnabled(ECommand::EditOptions))
            m_pDocument->OnEditOptions(m_hWnd);
        return true;
    case ID_APP_ABOUT:
        m_pApp->OnAppAbout();
        return true;
    case ID_APP_EXIT:
        PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}
