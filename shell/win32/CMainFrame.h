#pragma once

#include "platform/win32/Windows.h"

#include <memory>
#include <string>

class CZelvikApp;
class CZelvikDoc;
class CZelvikView;

// The main window: a fixed-size frame with menu 128 around the one view. It enables the commands
// by the state of the test when a pull-down opens and carries the single-instance mark.
class CMainFrame {
public:
    CMainFrame(CZelvikApp* app, CZelvikDoc* document);
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Creates the frame and its view, hidden, centred on the primary screen.
    bool Create();
    HWND GetSafeHwnd() const { return m_hWnd; }
    CZelvikView* GetView() const { return m_pView.get(); }

    // The outer size that gives the view, inside its sunken edge, its 630 x 460 client area, and
    // where it stands centred.
    static RECT FrameRect(DWORD style, int screenWidth, int screenHeight);
    // The same for a window drawn at `dpi`.
    static RECT FrameRect(DWORD style, int screenWidth, int screenHeight, UINT dpi);
    static DWORD FrameStyle();

    // Sets the enable states of the test commands and the options command in `menu`.
    void UpdateCommands(HMENU menu) const;
    // The session ends with the game open (sign-out, shutdown): what a normal exit does to the
    // game's files, at once.
    void OnEndSession();

private:
    template <typename Owner> friend LRESULT CALLBACK ForwardToOwner(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(UINT id);
    // Where the frame stands after it is fitted to its view: centred on the primary screen when it
    // opens, where it is when the system has placed it.
    enum class EPlace { Centred, Kept };
    void FitClientArea(EPlace place = EPlace::Centred);
    // The window is now drawn at `dpi`; the system suggests where it goes and how large it is.
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    CZelvikApp* m_pApp;
    CZelvikDoc* m_pDocument;
    HWND m_hWnd = nullptr;
    std::unique_ptr<CZelvikView> m_pView;
};
