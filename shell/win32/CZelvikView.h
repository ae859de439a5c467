#pragma once

#include "platform/win32/Windows.h"
#include "shell/win32/CRect.h"

#include <memory>

class CBitmap;
class CViewAccessibility;
class CZelvikDoc;

// The view: a child window showing the 640 x 480 canvas on which the test object draws every
// screen. Every timer tick and every paint is one redraw pass on a fresh canvas; pointer and key
// messages go to the test object unchanged.
//
// On a screen above 96 DPI the canvas is drawn at the window's device scale: the game keeps its
// 640 x 480 coordinates, the client area holds the 630 x 460 picture area in device pixels (945 x
// 690 at 150 percent), and pointer positions are turned back into canvas coordinates.
class CZelvikView {
public:
    static constexpr int kCanvasWidth = 640;
    static constexpr int kCanvasHeight = 480;
    static constexpr int kClientWidth = 630;
    static constexpr int kClientHeight = 460;
    static constexpr UINT kTimerId = 1;
    static constexpr UINT kTimerPeriodMs = 100;

    // A child with a sunken edge around its 630 x 460 client area.
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    static constexpr DWORD kExStyle = WS_EX_CLIENTEDGE;

    explicit CZelvikView(CZelvikDoc* document);
    ~CZelvikView();
    CZelvikView(const CZelvikView&) = delete;
    CZelvikView& operator=(const CZelvikView&) = delete;

    // The view window's outer size, edge included, for its client area of 630 x 460.
    static SIZE WindowSize();
    // The same at `dpi`: the client area is the picture area in device pixels.
    static SIZE WindowSize(UINT dpi);
    // Creates the view window filling the top-left of `parent`'s client area.
    bool Create(HWND parent);
    HWND GetSafeHwnd() const { return m_hWnd; }
    CZelvikDoc* GetDocument() const { return m_pDocument; }

    // One redraw pass: a fresh canvas, the test object's DrawScreen, and the frame kept for showing.
    void RedrawPass();
    // No further timer passes: the session is ending.
    void StopPasses();
    // Redraw passes run so far.
    int PassCount() const { return m_nPasses; }
    // The canvas of the latest pass, as shown; null while none is kept.
    const CBitmap* LatestFrame() const { return m_pFrame.get(); }

    // Device pixels per canvas pixel: the window's DPI over 96.
    double DeviceScale() const { return m_dScale; }
    UINT Dpi() const { return m_nDpi; }
    // Where a rectangle of the canvas shows in the client area, in device pixels: its edges go to
    // the nearest device edge, so rectangles that meet on the canvas meet on the screen.
    CRect CanvasToClient(const CRect& rcCanvas) const;
    // The canvas pixel under a client-area pixel: the one whose device pixels hold it.
    POINT ClientToCanvas(POINT ptClient) const;
    // The window is now drawn at `dpi` (moved to another screen, or the screen's scale changed): it
    // takes the size of the picture area at that scale and shows a pass drawn at it.
    void OnDpiChanged(UINT dpi);

private:
    template <typename Owner> friend LRESULT CALLBACK ForwardToOwner(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer();
    void OnPaint();
    void OnMouseMove(int x, int y);
    // The pointer position of a mouse message, in canvas coordinates.
    POINT CanvasPoint(LPARAM lParam) const;
    void SetDpi(UINT dpi);
    LRESULT OnInput(UINT message, WPARAM wParam, LPARAM lParam);
    // Copies the latest frame to the window's top-left corner.
    void ShowFrame(HDC target) const;

    CZelvikDoc* m_pDocument;
    HWND m_hWnd = nullptr;
    std::unique_ptr<CBitmap> m_pFrame;
    std::unique_ptr<CViewAccessibility> m_pAccessibility;
    bool m_bPassPending = false;
    bool m_bFirstPaintDone = false;
    bool m_bStopped = false;
    int m_nPasses = 0;
    UINT m_nDpi = 96;
    double m_dScale = 1.0;
};
