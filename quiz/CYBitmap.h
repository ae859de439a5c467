#pragma once

#include "canvas/CBitmap.h"

#include <memory>

// Loads a bitmap by name: a resource of the program of that name first, then the file.
class CYBitmap {
public:
    virtual ~CYBitmap() = default;

    // Null when there is neither such a resource nor a readable bitmap file.
    static std::unique_ptr<CBitmap> Load(const char* name);
};
