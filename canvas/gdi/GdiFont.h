#pragma once

#include "canvas/CFont.h"
#include "canvas/Types.h"

#include <cstdint>

// The system font behind a CFont.
struct CFont::Impl {
    HFONT hFont = nullptr;
    int cellHeight = 0;
    // Unique for the whole run, unlike the object's address.
    std::uint64_t serial = 0;
};

// The font text is drawn in: the selected one, or, when none is selected or it failed to create,
// the Japanese gothic at 12 pixels rather than nothing.
HFONT TextFontHandle(CFont* selected);
