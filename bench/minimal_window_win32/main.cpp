// The smallest window that does what the game's window does: a menu bar, and a fresh 640 x 480 DIB
// section drawn and blitted to a 630 x 460 client area every 100 ms. compare_startup_windows.sh
// measures the game against it.
#include "platform/win32/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// The canvas is a 640 x 480 DIB section at 32 bits per pixel. It is larger than the 630 x 460
// client area, and GDI clips the part that falls outside.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// g_nTick counts the frames drawn so far, so each frame gets a colour that differs from the one
// before it.
int g_nTick = 0;
bool g_bPainted = false;

void ShowFresh(HWND window, HDC target)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the DIB top-down, so pixel row 0 is the top row on screen.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // The DIB section is created and deleted on every call, so each paint or tick pays for a fresh
    // allocation.
    HBITMAP canvas = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas)
        return;
    // A fresh canvas each tick, as the game draws one.
    auto* pixels = static_cast<unsigned*>(bits);
    // The colour cycles through 64 shades of blue. For example, tick 0 gives 0xFFFFFF and tick 65
    // gives 0xFFFFFE.
    const unsigned colour = 0xFFFFFFu - static_cast<unsigned>(g_nTick++ % 64);
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels[i] = colour;
    HDC memory = CreateCompatibleDC(target);
    // The old bitmap is selected back into the context before DeleteDC and DeleteObject, because a
    // bitmap cannot be deleted while a device context still holds it.
    HGDIOBJ old = SelectObject(memory, canvas);
    BitBlt(target, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(canvas);
    (void)window;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // On a timer tick the window draws straight away through GetDC, without invalidating and
    // waiting for WM_PAINT.
    case WM_TIMER: {
        HDC dc = GetDC(window);
        ShowFresh(window, dc);
        ReleaseDC(window, dc);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        ShowFresh(window, dc);
        EndPaint(window, &paint);
        // Only the first paint is reported, and only when the environment variable is set.
        if (!g_bPainted) {
            g_bPainted = true;
            if (std::getenv("ZELVIK_BENCH_FIRST_PAINT")) {
                FILETIME now;
                GetSystemTimePreciseAsFileTime(&now);
                const unsigned long long ticks
                    = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
                // FILETIME counts 100-nanosecond intervals since 1601. Dividing by 10000 gives
                // milliseconds, and subtracting the 1601-to-1970 offset gives milliseconds since
                // the Unix epoch.
                std::fprintf(stderr, "first-paint %llu\n", ticks / 10000 - 11644473600000ULL);
                std::fflush(stderr);
            }
        }
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = L"MinimalWindow";
    RegisterClassExW(&wc);

    HMENU bar = CreateMenu();
    for (const wchar_t* title : { L"File", L"Edit", L"Redo", L"Help" }) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 100, L"Item");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
    }
    // Without the thick frame and the maximize box the window cannot be resized, so the client
    // area stays 630 x 460.
    const DWORD style = WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    RECT outer { 0, 0, 630, 460 };
    // The rectangle is grown to the outer size that leaves a 630 x 460 client area below the menu
    // bar; TRUE accounts for that bar.
    AdjustWindowRectEx(&outer, style, TRUE, 0);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"minimal", style, CW_USEDEFAULT, CW_USEDEFAULT,
        outer.right - outer.left, outer.bottom - outer.top, nullptr, bar, instance, nullptr);
    // Timer 1 is set with no callback, so its WM_TIMER messages reach WindowProc every 100 ms.
    SetTimer(window, 1, 100, nullptr);
    ShowWindow(window, SW_SHOW);
    // UpdateWindow sends WM_PAINT at once, so the first paint happens before the message loop
    // starts.
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 on WM_QUIT, which WM_DESTROY posts, and -1 on error; both of these end
    // the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
