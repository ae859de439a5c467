#pragma once

#include "canvas/CBitmap.h"
#include "canvas/raster/CRasterDC.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A white canvas and the context that draws on it.
struct TestCanvas {
    CBitmap bitmap;
    CRasterDC dc;

    TestCanvas(int width, int height, COLORREF background = RGB(255, 255, 255))
        : bitmap(width, height, PixelFromColorref(background))
        , dc(&bitmap)
    {
    }
};

// The smallest rectangle holding every pixel that differs from `background`; empty (all zero)
// when there is none.
inline RECT InkBounds(const CRasterDC& dc, int width, int height, COLORREF background = RGB(255, 255, 255))
{
    int left = width;
    int top = height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (dc.GetPixel(x, y) == background)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    return right == 0 ? RECT {} : RECT { left, top, right, bottom };
}

inline bool SamePixels(const CBitmap& a, const CBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    return std::equal(a.Pixels(), a.Pixels() + size_t(a.Width()) * a.Height(), b.Pixels());
}
