#pragma once

#include "platform/win32/Windows.h"

// A rectangle of the shell's windows: a RECT, right and bottom excluded, with the sizes and
// constructors the windows' code wants.
struct CRect : RECT {
    CRect()
        : RECT {}
    {
    }
    CRect(int l, int t, int r, int b)
        : RECT { l, t, r, b }
    {
    }
    CRect(const RECT& rc)
        : RECT(rc)
    {
    }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
