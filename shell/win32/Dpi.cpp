/*
 * Each function looks up a newer user32 call once, in a function-local static, and falls back to
 * an older call when it is missing or fails.
 */
#include "shell/win32/Dpi.h"

#include "shell/win32/SystemLibrary.h"

UINT WindowDpi(HWND window)
{
    using GetDpi = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = SystemFunction<GetDpi>(L"user32.dll", "GetDpiForWindow");
    if (window && getDpiForWindow) {
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    }
    // GetDC with a null window gives the screen's context, so a null window still gets a value; 96
    // is the last fallback.
    HDC screen = GetDC(window);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(window, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

void AdjustWindowRectForDpi(RECT* rc, DWORD style, bool menu, DWORD exStyle, UINT dpi)
{
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = SystemFunction<Adjust>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi && adjustForDpi(rc, style, menu ? TRUE : FALSE, exStyle, dpi))
        return;
    AdjustWindowRectEx(rc, style, menu ? TRUE : FALSE, exStyle);
}
