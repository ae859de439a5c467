#include "shell/win32/CZelvikView.h"

#include "canvas/CBitmap.h"
#include "canvas/CanvasDC.h"
#include "canvas/DeviceScale.h"
#include "canvas/ObjectRules.h"
#include "canvas/gdi/GdiCheck.h"
#include "platform/Services.h"
#include "shell/win32/CViewAccessibility.h"
#include "shell/win32/CZelvikDoc.h"
#include "shell/win32/Dpi.h"
#include "shell/win32/ShellProbe.h"
#include "shell/win32/ShellText.h"
#include "shell/win32/WindowProc.h"

#include <windowsx.h>

namespace {

constexpr wchar_t kClassName[] = L"ZelvikView";
// A paint the system asked for gets its pass just after the paint, not inside it: the pass may open
// a message box, whose loop must not run inside a paint.
constexpr UINT WM_ZELVIK_PASS = WM_APP + 1;
// The item that holds the game's focus is told after the system has told the view's own focus.
constexpr UINT WM_ZELVIK_FOCUS = WM_APP + 2;

} // namespace

CZelvikView::CZelvikView(CZelvikDoc* document)
    : m_pDocument(document)
    , m_pAccessibility(std::make_unique<CViewAccessibility>(this))
{
}

CZelvikView::~CZelvikView()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    m_pAccessibility.reset();
}

bool CZelvikView::Create(HWND parent)
{
    static const bool registered = [] {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        // A quick second press arrives as a double click, which the view leaves alone.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ForwardToOwner<CZelvikView>;
        wc.hInstance = ModuleInstance();
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        // Every paint covers the whole client area with the canvas: no background to erase.
        wc.hbrBackground = nullptr;
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered)
        return false;
    // A child is drawn at its parent's DPI.
    SetDpi(WindowDpi(parent));
    const SIZE size = WindowSize(m_nDpi);
    m_hWnd = CreateWindowExW(kExStyle, kClassName, nullptr, kStyle, 0, 0, size.cx, size.cy, parent, nullptr,
        ModuleInstance(), this);
    return m_hWnd != nullptr;
}

SIZE CZelvikView::WindowSize()
{
    RECT outer { 0, 0, kClientWidth, kClientHeight };
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    return SIZE { outer.right - outer.left, outer.bottom - outer.top };
}

SIZE CZelvikView::WindowSize(UINT dpi)
{
    const double scale = double(dpi) / kBaseDpi;
    RECT outer { 0, 0, DeviceEdge(kClientWidth, scale), DeviceEdge(kClientHeight, scale) };
    AdjustWindowRectForDpi(&outer, kStyle, false, kExStyle, dpi);
    return SIZE { outer.right - outer.left, outer.bottom - outer.top };
}

void CZelvikView::SetDpi(UINT dpi)
{
    m_nDpi = dpi > 0 ? dpi : kBaseDpi;
    m_dScale = double(m_nDpi) / kBaseDpi;
}

void CZelvikView::OnDpiChanged(UINT dpi)
{
    SetDpi(dpi);
    if (!m_hWnd)
        return;
    const SIZE size = WindowSize(m_nDpi);
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // The paint shows what there is and asks for a pass at the new scale.
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

CRect CZelvikView::CanvasToClient(const CRect& rcCanvas) const
{
    return CRect(DeviceRect(rcCanvas, m_dScale));
}

POINT CZelvikView::ClientToCanvas(POINT ptClient) const
{
    return POINT { LogicalExtent(ptClient.x + 1, m_dScale) - 1, LogicalExtent(ptClient.y + 1, m_dScale) - 1 };
}

POINT CZelvikView::CanvasPoint(LPARAM lParam) const
{
    return ClientToCanvas(POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) });
}

LRESULT CZelvikView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (!SetTimer(m_hWnd, kTimerId, kTimerPeriodMs, nullptr))
            return -1;
        return 0;
    case WM_DESTROY:
        // Screen readers that still hold the view's object are cut off from it with the window.
        m_pAccessibility = std::make_unique<CViewAccessibility>(this);
        return 0;
    case WM_TIMER:
        OnTimer();
        return 0;
    case WM_ZELVIK_PASS:
        m_bPassPending = false;
        OnTimer();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN: {
        const LRESULT result = OnInput(message, wParam, lParam);
        // After the test object has seen an input, screen readers hear what it changed.
        m_pAccessibility->Refresh();
        return result;
    }
    case WM_GETDLGCODE:
        // Tab, Enter and the arrows are keys of the game, not of any dialog navigation.
        return DLGC_WANTALLKEYS;
    case WM_GETOBJECT:
        if (const LRESULT object = m_pAccessibility->OnGetObject(wParam, lParam))
            return object;
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    case WM_SETFOCUS:
        PostMessageW(m_hWnd, WM_ZELVIK_FOCUS, 0, 0);
        return 0;
    case WM_ZELVIK_FOCUS:
        m_pAccessibility->AnnounceFocus();
        return 0;
    default:
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

LRESULT CZelvikView::OnInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    CQuestionView& test = m_pDocument->m_questionView;
    switch (message) {
    case WM_MOUSEMOVE: {
        const POINT at = CanvasPoint(lParam);
        OnMouseMove(at.x, at.y);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // The release reaches the view wherever the pointer is by then.
        SetCapture(m_hWnd);
        const POINT at = CanvasPoint(lParam);
        test.OnLButtonDown(at.x, at.y);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        const POINT at = CanvasPoint(lParam);
        test.OnLButtonUp(at.x, at.y);
        return 0;
    }
    case WM_KEYDOWN:
        // Every key-down, auto-repeats included.
        m_pDocument->OnKeyDown(static_cast<unsigned>(wParam));
        return 0;
    default:
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

void CZelvikView::StopPasses()
{
    if (m_hWnd)
        KillTimer(m_hWnd, kTimerId);
    m_bStopped = true;
}

void CZelvikView::RedrawPass()
{
    if (m_bStopped)
        return;
    // Each pass draws on its own canvas, so a pass nested inside a message box of an outer pass
    // cannot disturb the outer one. The old frame goes first, so two canvases never coexist.
    m_pFrame.reset();
    ++m_nPasses;
    auto canvas
        = std::make_unique<CBitmap>(DeviceEdge(kCanvasWidth, m_dScale), DeviceEdge(kCanvasHeight, m_dScale));
    {
        CCanvasDC dc(canvas.get(), m_dScale);
        m_pDocument->m_questionView.DrawScreenShowingErrors(&dc);
    }
    // The frame shown stays until the next pass, which may well run inside an outer one (a report's
    // message box): it belongs to the view, not to any pass.
    ObjectRules::KeepForRun(canvas.get());
    m_pFrame = std::move(canvas);
}

void CZelvikView::ShowFrame(HDC target) const
{
    if (!m_pFrame || !m_pFrame->NativeHandle()) {
        // Only while a pass is under way, inside a message box it opened.
        const RECT client = CanvasToClient(CRect(0, 0, kClientWidth, kClientHeight));
        FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return;
    }
    HDC memory = CreateCompatibleDC(target);
    const HGDIOBJ old = SelectObject(memory, static_cast<HGDIOBJ>(m_pFrame->NativeHandle()));
    BitBlt(target, 0, 0, m_pFrame->Width(), m_pFrame->Height(), memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    CheckedDeleteDC(memory, "the context that shows a frame");
}

void CZelvikView::OnTimer()
{
    RedrawPass();
    if (!m_hWnd)
        return;
    HDC window = GetDC(m_hWnd);
    ShowFrame(window);
    ReleaseDC(m_hWnd, window);
    m_pAccessibility->Refresh();
}

void CZelvikView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(m_hWnd, &paint);
    ShowFrame(target);
    EndPaint(m_hWnd, &paint);
    if (!m_bFirstPaintDone) {
        m_bFirstPaintDone = true;
        if (IShellProbe* probe = ShellProbe())
            probe->FirstPaint();
    }
    if (!m_bPassPending) {
        m_bPassPending = true;
        PostMessageW(m_hWnd, WM_ZELVIK_PASS, 0, 0);
    }
}

void CZelvikView::OnMouseMove(int x, int y)
{
    // The test object may draw the choice highlight on the window at once.
    HDC window = GetDC(m_hWnd);
    {
        CGdiDC dc(window, RECT { 0, 0, kClientWidth, kClientHeight }, m_dScale);
        m_pDocument->m_questionView.OnMouseMove(&dc, x, y);
    }
    ReleaseDC(m_hWnd, window);
}
