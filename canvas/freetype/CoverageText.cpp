#include "canvas/CDC.h"

#include "canvas/CFont.h"
#include "canvas/DeviceScale.h"
#include "canvas/ObjectRules.h"
#include "canvas/RectMath.h"
#include "canvas/freetype/CLayoutCache.h"
#include "canvas/freetype/CTextLayout.h"
#include "canvas/freetype/FontImpl.h"

#include <array>
#include <functional>
#include <mutex>
#include <string_view>

// Text drawn from FreeType's glyphs through a context's FillSolid and DrawCoverage, laid out by
// CTextLayout.

namespace {

// The colour an opaque text background takes (the platform's default background colour).
constexpr COLORREF kTextBackground = RGB(255, 255, 255);

// Text in a context with no font, or with one that failed to create, is drawn in the Japanese
// gothic at 12 pixels rather than vanishing. Never destroyed: contexts may draw during exit.
CFont::Impl* DefaultFont()
{
    static CFont* s_font = [] {
        auto* font = new CFont;
        font->CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
        ObjectRules::KeepForRun(font);
        return font;
    }();
    return s_font->GetImpl();
}

CFont::Impl* TextFont(CFont* selected)
{
    if (selected && selected->IsCreated())
        return selected->GetImpl();
    return DefaultFont();
}

// The layout of long texts, whose buffers are given back after each use.
CTextLayout& LongTextLayout()
{
    thread_local CTextLayout s_layout;
    return s_layout;
}

// Texts at least this long are measured once per font and column and remembered: a redraw pass
// every 100 ms must not break a megabyte of text into lines again. Their layout buffers are given
// back after use. Shorter texts keep their whole layout in the layout cache.
constexpr size_t kLongText = CLayoutCache::kMaxTextBytes;
// Where a long text's visible lines are looked for first; the search grows from there.
constexpr size_t kFirstBeginning = 16 * 1024;

struct CLineCount {
    std::uint64_t font = 0;
    int maxWidth = 0;
    size_t bytes = 0;
    size_t hash = 0;
    int lines = 0;
};

// The number of lines of a long text, from the few remembered or by laying it out whole.
int LongTextLineCount(CTextLayout& layout, const CString& text, CFont::Impl& font, int maxWidth)
{
    thread_local std::array<CLineCount, 16> s_counts;
    thread_local size_t s_next = 0;
    const size_t hash = std::hash<std::string_view> {}(text);
    for (const CLineCount& c : s_counts) {
        if (c.font == font.serial && c.maxWidth == maxWidth && c.bytes == text.size() && c.hash == hash)
            return c.lines;
    }
    const int lines
        = static_cast<int>(std::min<size_t>(layout.CountLines(text, font, maxWidth), INT_MAX / 4));
    layout.Release();
    s_counts[s_next] = CLineCount { font.serial, maxWidth, text.size(), hash, lines };
    s_next = (s_next + 1) % s_counts.size();
    return lines;
}

// Lays out at least the first `wanted` lines of a long text (all of them when it has fewer).
void LayOutFirstLines(CTextLayout& layout, const CString& text, CFont::Impl& font, int maxWidth, int wanted)
{
    size_t bytes = kFirstBeginning;
    for (;;) {
        layout.LayoutBeginning(text, font, maxWidth, bytes);
        if (bytes >= text.size() || static_cast<int>(layout.Lines().size()) >= wanted)
            return;
        bytes = bytes > text.size() / 4 ? text.size() : bytes * 4;
    }
}

} // namespace

struct CDCText {
    static void DrawLine(CDC& dc, const CTextLayout& layout, const CTextLayout::Line& line, CFont::Impl& font,
        int x, int y, const RECT& clip);
    static void DrawGlyphs(CDC& dc, const CTextLayout& layout, const CTextLayout::Line& line,
        CFont::Impl& glyphs, double scale, int x, int y, const RECT& clip);
    static int DrawLongText(
        CDC& dc, const CString& text, RECT* rect, UINT format, CFont::Impl& font, int maxWidth);
};

void CDCText::DrawLine(CDC& dc, const CTextLayout& layout, const CTextLayout::Line& line, CFont::Impl& font,
    int x, int y, const RECT& clip)
{
    if (dc.m_nBkMode == OPAQUE) {
        const RECT cell = Intersection(RECT { x, y, x + line.width, y + font.cellHeight }, clip);
        if (!IsEmptyRect(cell))
            dc.FillSolid(cell, kTextBackground);
    }
    // On a surface of a higher resolution the glyphs are the font's at the scaled size. Where that
    // font cannot be had, the font's own glyphs are drawn small but still where the text belongs.
    const double scale = dc.DeviceScale();
    CFont::Impl* glyphs = scale == font.scale ? &font : font.AtScale(scale);
    DrawGlyphs(dc, layout, line, glyphs ? *glyphs : font, scale, x, y, clip);
}

// Each glyph where its pen position, in logical pixels as the layout has it, falls on the device;
// at scale 1 every position is its own device pixel.
void CDCText::DrawGlyphs(CDC& dc, const CTextLayout& layout, const CTextLayout::Line& line,
    CFont::Impl& glyphs, double scale, int x, int y, const RECT& clip)
{
    const RECT deviceClip = DeviceRect(clip, scale);
    const int baseline = DeviceEdge(y, scale) + glyphs.ascent;
    const auto& chars = layout.Chars();
    const auto& advances = layout.Advances();
    int pen = x;
    for (int i = line.firstChar; i < line.endChar; ++i) {
        const CFont::Impl::Glyph glyph = glyphs.GetGlyph(chars[size_t(i)]);
        if (glyph.width > 0) {
            const int left = DeviceEdge(pen, scale) + glyph.left;
            const RECT box { left, baseline - glyph.top, left + glyph.width,
                baseline - glyph.top + glyph.height };
            const RECT visible = Intersection(box, deviceClip);
            if (!IsEmptyRect(visible)) {
                const unsigned char* coverage = glyphs.Coverage(glyph) + (visible.top - box.top) * glyph.width
                    + (visible.left - box.left);
                dc.DrawCoverage(visible.left, visible.top, visible.right - visible.left,
                    visible.bottom - visible.top, coverage, glyph.width, dc.m_crText);
            }
        }
        pen += advances[size_t(i)];
    }
}

bool CDC::TextOut(int x, int y, const CString& text)
{
    CFont::Impl* font = TextFont(m_pFont);
    if (!font)
        return false;
    if (text.empty())
        return true;
    std::lock_guard lock(font->mutex);
    const CTextLayout& layout = ThreadLayoutCache().Layout(text, *font, CTextLayout::Wrap::SingleLine);
    for (const CTextLayout::Line& line : layout.Lines())
        CDCText::DrawLine(*this, layout, line, *font, x, y, kUnboundedRect);
    return true;
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    CFont::Impl* font = TextFont(m_pFont);
    if (text.empty() || !font) {
        if (format & DT_CALCRECT)
            rect->bottom = rect->top;
        return 0;
    }
    std::lock_guard lock(font->mutex);
    const int cell = font->cellHeight;
    const int width = rect->right - rect->left;
    // Without word breaks only line feeds end lines.
    const int maxWidth = (format & DT_WORDBREAK) ? width : INT_MAX / 4;
    if (!(format & DT_SINGLELINE) && text.size() >= kLongText)
        return CDCText::DrawLongText(*this, text, rect, format, *font, maxWidth);
    const CTextLayout& layout = (format & DT_SINGLELINE)
        ? ThreadLayoutCache().Layout(text, *font, CTextLayout::Wrap::SingleLine)
        : ThreadLayoutCache().Layout(text, *font, CTextLayout::Wrap::Words, maxWidth);
    const auto& lines = layout.Lines();
    const int height = static_cast<int>(lines.size()) * cell;
    if (format & DT_CALCRECT) {
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - cell) / 2;
    // A centred line is kept inside its rectangle; wrapped text may run below the bottom edge
    // (it was measured first) but never past the sides.
    const RECT clip = (format & DT_SINGLELINE)
        ? *rect
        : RECT { rect->left, kUnboundedRect.top, rect->right, kUnboundedRect.bottom };
    for (const CTextLayout::Line& line : lines) {
        const int x = (format & DT_CENTER) ? rect->left + (width - line.width) / 2 : rect->left;
        CDCText::DrawLine(*this, layout, line, *font, x, y, clip);
        y += cell;
    }
    return height;
}

// A long wrapped text: its height is measured whole (and remembered), but only the lines that can
// show are laid out and drawn, so a text running far below the surface costs what its visible part
// costs.
int CDCText::DrawLongText(
    CDC& dc, const CString& text, RECT* rect, UINT format, CFont::Impl& font, int maxWidth)
{
    CTextLayout& layout = LongTextLayout();
    const int cell = font.cellHeight;
    const long long height = static_cast<long long>(LongTextLineCount(layout, text, font, maxWidth)) * cell;
    const int clampedHeight = static_cast<int>(std::min<long long>(height, INT_MAX / 4));
    if (format & DT_CALCRECT) {
        rect->bottom = rect->top + clampedHeight;
        return clampedHeight;
    }
    const RECT area = dc.DrawableArea();
    const long long rowsToBottom
        = cell > 0 ? (static_cast<long long>(area.bottom) - rect->top + cell - 1) / cell : 0;
    if (rowsToBottom <= 0 || IsEmptyRect(area))
        return clampedHeight;
    LayOutFirstLines(
        layout, text, font, maxWidth, static_cast<int>(std::min<long long>(rowsToBottom, INT_MAX / 4)));
    const RECT clip { rect->left, kUnboundedRect.top, rect->right, kUnboundedRect.bottom };
    const auto& lines = layout.Lines();
    const size_t shown
        = static_cast<size_t>(std::min<long long>(rowsToBottom, static_cast<long long>(lines.size())));
    int y = rect->top;
    for (size_t i = 0; i < shown; ++i, y += cell) {
        if (y + cell <= area.top)
            continue;
        const int x = (format & DT_CENTER) ? rect->left + (rect->right - rect->left - lines[i].width) / 2
                                           : rect->left;
        DrawLine(dc, layout, lines[i], font, x, y, clip);
    }
    layout.Release();
    return clampedHeight;
}
