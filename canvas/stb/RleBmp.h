#pragma once

#include "canvas/CBitmap.h"

#include <memory>
#include <span>

// Whether a BMP file image stores its pixels run-length encoded (8 bits per pixel with RLE8, 4 with
// RLE4), which stb_image does not read.
bool IsRunLengthBmp(std::span<const unsigned char> bytes);

// Decodes such a file as Windows draws it into a fresh bitmap: runs and literal groups of palette
// indexes, with end-of-line, end-of-bitmap and move escapes; pixels the stream skips show palette
// entry 0, an index past the palette black, and what lies beyond the right edge or the top is cut.
// A picture larger than its stream can paint (plus a few canvases' worth of background) is refused.
// Null for a broken header or stream (one that ends before its end-of-bitmap mark, or whose literal
// group runs past the data): every byte read lies inside `bytes`.
std::unique_ptr<CBitmap> DecodeRunLengthBmp(std::span<const unsigned char> bytes);
