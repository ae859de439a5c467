#pragma once

#include "canvas/CBitmap.h"
#include "canvas/Types.h"

#include <memory>

// The pixels of a bitmap the system loaded, as a bitmap of ours; null when it has none or is too
// large for a picture. The handle stays the caller's.
std::unique_ptr<CBitmap> BitmapFromHandle(HBITMAP handle);
