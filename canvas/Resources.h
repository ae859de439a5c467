#pragma once

#include "canvas/CBitmap.h"

#include <memory>
#include <span>
#include <string_view>

// Bitmap resources compiled into the program, looked up by name. Numbered resources are named
// "#<number>".
constexpr int IDB_HEARTS = 131;
constexpr int IDR_MAINFRAME = 128;

// The bytes of a resource, or an empty span: a BMP file image where resources are compiled in, a
// packed DIB (no file header) where they are the system's.
std::span<const unsigned char> FindResource(std::string_view name);
std::span<const unsigned char> FindResource(int id);

// A bitmap resource, decoded once and shared afterwards, so loading it at every draw is cheap.
// Null when there is no such resource.
std::unique_ptr<CBitmap> LoadBitmapResource(std::string_view name);
std::unique_ptr<CBitmap> LoadBitmapResource(int id);

// Decodes a bitmap resource afresh, the way the platform keeps them; null when there is none. The
// loader above calls it once per name.
std::unique_ptr<CBitmap> DecodeBitmapResource(std::string_view name);
