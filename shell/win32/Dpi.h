#pragma once

#include "platform/win32/Windows.h"

// The DPI a window is drawn at. Windows 10 (1607 and later) tells each window its own, which
// follows the screen it is on; where the call is missing, the screen's resolution as the display
// context reports it serves for every window. 96 is 100 percent.
constexpr UINT kBaseDpi = 96;
UINT WindowDpi(HWND window);

// The outer rectangle of a window whose client area is `rc`, with the frame, caption, menu bar and
// edges measured at `dpi` where the system can; otherwise at the system's own DPI.
void AdjustWindowRectForDpi(RECT* rc, DWORD style, bool menu, DWORD exStyle, UINT dpi);
