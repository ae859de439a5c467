#pragma once

#include "canvas/CBitmap.h"
#include "canvas/Types.h"

#include <memory>

// The format of our pixels for the system: 32 bits, rows top-down, no compression.
inline BITMAPINFO TopDownPixelFormat(int width, int height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The pixels of a bitmap the system loaded, as a bitmap of ours; null when it has none or is too
// large for a picture. The handle stays the caller's.
std::unique_ptr<CBitmap> BitmapFromHandle(HBITMAP handle);
