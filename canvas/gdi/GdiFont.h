#pragma once

#include "canvas/CFont.h"
#include "canvas/Types.h"

#include <cstdint>
#include <string>
#include <vector>

// The system font behind a CFont.
struct CFont::Impl {
    HFONT hFont = nullptr;
    int cellHeight = 0;
    // Unique for the whole run, unlike the object's address.
    std::uint64_t serial = 0;
    // What the font was made from, so that it can be made again at a device scale.
    LOGFONTW request {};
    std::wstring face;

    // The same font for a surface of a higher resolution: asked for at the scaled height, made
    // once per scale and kept with the font.
    struct CScaled {
        double scale = 1.0;
        HFONT hFont = nullptr;
        int cellHeight = 0;
    };
    std::vector<CScaled> scaled;
};

// A font to draw text with: its handle, its cell height in device pixels and the cell height the
// text is laid out with in logical pixels (the font's own).
struct CTextFont {
    HFONT hFont = nullptr;
    int cellHeight = 0;
    int logicalCellHeight = 0;
};

// The font text is drawn in: the selected one, or, when none is selected or it failed to create,
// the Japanese gothic at 12 pixels rather than nothing.
HFONT TextFontHandle(CFont* selected);
// The font text is drawn in on a surface at `scale` device pixels per logical pixel.
CTextFont TextFontAt(CFont* selected, double scale);
