#pragma once

#include "platform/win32/Windows.h"

#include <memory>

class CBitmap;
class CViewAccessibility;
class CZelvikDoc;

// A rectangle in the game's canvas coordinates or in the view's client pixels.
using CRect = RECT;

// The view: a child window showing the 640 x 480 canvas on which the test object draws every
// screen. Every timer tick and every paint is one redraw pass on a fresh canvas; pointer and key
// messages go to the test object unchanged.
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

    // Device pixels per canvas pixel.
    double DeviceScale() const;
    // Where a rectangle of the canvas stands in the client area, in device pixels.
    CRect CanvasToClient(const CRect& rcCanvas) const;

private:
    template <typename Owner> friend LRESULT CALLBACK ForwardToOwner(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer();
    void OnPaint();
    void OnMouseMove(int x, int y);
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
};
