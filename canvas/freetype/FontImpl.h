#pragma once

#include "canvas/CFont.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

// The face behind a CFont, sized so that one line is exactly the cell height, and the glyphs it
// has rendered so far. Text drawing holds `mutex` for the whole call, so one font may be drawn
// from several threads.
struct CFont::Impl {
    struct Glyph {
        int left = 0; // from the pen position to the first column of the coverage
        int top = 0; // from the baseline up to the first row of the coverage
        int width = 0;
        int height = 0;
        int advance = 0;
        std::uint32_t offset = 0; // into `coverage`, `width` bytes per row
    };

    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // A face of the file at the size CreateFont asks for, times `scale`; null when FreeType cannot
    // open it.
    static std::unique_ptr<Impl> Open(
        const std::string& path, int faceIndex, int nHeight, int nWeight, double scale);

    // The same font for a surface of `deviceScale` device pixels per logical pixel, its glyphs
    // rendered at that size (not scaled after); this font itself at its own scale. Made at first use
    // and kept with the font; null when it cannot be made. Text is laid out in logical pixels with
    // this font's advances, and each glyph of the scaled font drawn where its logical pen position
    // falls on the device.
    Impl* AtScale(double deviceScale);

    // The cached glyph of a character, rendering it the first time it is asked for. Characters
    // beyond the Basic Multilingual Plane (Shift-JIS has none) share U+FFFD's glyph.
    // The pointer into the coverage is valid until the next glyph is rendered.
    Glyph GetGlyph(char32_t c);
    const unsigned char* Coverage(const Glyph& glyph) const { return m_coverage.data() + glyph.offset; }

    FT_Face face = nullptr;
    std::string path;
    int faceIndex = 0;
    int requestedHeight = 0;
    int weight = 0;
    double scale = 1.0;
    // Unique for the whole run, unlike the object's address, so what is remembered about a text in
    // one font is never taken for another font created later in the same place.
    std::uint64_t serial = NextSerial();
    int cellHeight = 0; // at `scale`: the logical cell height times the scale, rounded
    int ascent = 0;
    int emboldenStrength = 0; // 26.6 pixels added to each stroke's width; 0 for normal weight
    // How many glyphs were rendered: a redraw of the same text must leave it unchanged.
    std::uint64_t renderedGlyphs = 0;
    std::mutex mutex;

private:
    static constexpr size_t kScalesKept = 2;

    static std::uint64_t NextSerial();
    Glyph Render(char32_t c);

    std::vector<std::unique_ptr<Impl>> m_scaled;

    // Characters map through pages of 256 to an index into `glyphs` (-1: not rendered yet).
    using Page = std::array<std::int32_t, 256>;
    std::array<std::unique_ptr<Page>, 256> m_pages;
    std::vector<Glyph> m_glyphs;
    std::vector<unsigned char> m_coverage;
};
