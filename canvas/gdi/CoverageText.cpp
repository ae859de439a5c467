#include "canvas/CDC.h"

#include "canvas/CBitmap.h"
#include "canvas/RectMath.h"
#include "canvas/gdi/GdiCheck.h"
#include "canvas/gdi/GdiFont.h"
#include "platform/win32/Wide.h"

#include <climits>
#include <vector>

// Text for the contexts that draw glyph coverage themselves (the software back end, test
// recorders): GDI lays the text out and draws it black on white into a scratch bitmap, whose
// darkness becomes the coverage blended in the text colour.

namespace {

// The colour an opaque text background takes (the platform's default background colour).
constexpr COLORREF kTextBackground = RGB(255, 255, 255);

int TextLength(const std::wstring& text)
{
    return text.size() > INT_MAX ? INT_MAX : static_cast<int>(text.size());
}

// A memory DC with the text's font selected, for measuring and for drawing into a scratch bitmap.
class CScratchDC {
public:
    explicit CScratchDC(CFont* font)
        : m_hDC(CreateCompatibleDC(nullptr))
        , m_hOldFont(SelectObject(m_hDC, TextFontHandle(font)))
    {
    }
    ~CScratchDC()
    {
        if (m_hOldBitmap)
            SelectObject(m_hDC, m_hOldBitmap);
        SelectObject(m_hDC, m_hOldFont);
        CheckedDeleteDC(m_hDC, "a scratch context for text");
    }
    CScratchDC(const CScratchDC&) = delete;
    CScratchDC& operator=(const CScratchDC&) = delete;

    HDC Handle() const { return m_hDC; }

    // White pixels of `width` x `height` to draw black text on.
    bool Prepare(CBitmap& bitmap)
    {
        if (bitmap.IsNull())
            return false;
        m_hOldBitmap = SelectObject(m_hDC, static_cast<HGDIOBJ>(bitmap.NativeHandle()));
        SetTextColor(m_hDC, RGB(0, 0, 0));
        SetBkMode(m_hDC, TRANSPARENT);
        return true;
    }

private:
    HDC m_hDC;
    HGDIOBJ m_hOldFont;
    HGDIOBJ m_hOldBitmap = nullptr;
};

// How much ink a scratch pixel holds: black text on white, anti-aliased grey between.
std::vector<unsigned char> CoverageOf(const CBitmap& scratch)
{
    GdiFlush();
    const size_t count = static_cast<size_t>(scratch.Width()) * scratch.Height();
    std::vector<unsigned char> coverage(count);
    const std::uint32_t* pixels = scratch.Pixels();
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        coverage[i] = static_cast<unsigned char>(255 - sum / 3);
    }
    return coverage;
}

} // namespace

struct CDCText {
    // Draws what `draw` puts into `area` (in the context's coordinates) through the context's
    // primitives, clipped to where the context can show.
    template <typename Draw> static void Blend(CDC& dc, const RECT& area, CFont* font, Draw draw)
    {
        const RECT visible = Intersection(area, dc.DrawableArea());
        if (IsEmptyRect(visible))
            return;
        if (dc.m_nBkMode == OPAQUE)
            dc.FillSolid(visible, kTextBackground);
        CBitmap scratch(visible.right - visible.left, visible.bottom - visible.top);
        CScratchDC scratchDC(font);
        if (!scratchDC.Prepare(scratch))
            return;
        draw(scratchDC.Handle(), -visible.left, -visible.top);
        const std::vector<unsigned char> coverage = CoverageOf(scratch);
        dc.DrawCoverage(visible.left, visible.top, scratch.Width(), scratch.Height(), coverage.data(),
            scratch.Width(), dc.m_crText);
    }
};

bool CDC::TextOut(int x, int y, const CString& text)
{
    const std::wstring wide = WideFromSjis(text);
    if (wide.empty())
        return true;
    CScratchDC measure(m_pFont);
    SIZE size {};
    if (!GetTextExtentPoint32W(measure.Handle(), wide.c_str(), TextLength(wide), &size))
        return false;
    const RECT area { x, y, x + size.cx, y + size.cy };
    CDCText::Blend(*this, area, m_pFont,
        [&](HDC dc, int dx, int dy) { TextOutW(dc, x + dx, y + dy, wide.c_str(), TextLength(wide)); });
    return true;
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    const std::wstring wide = WideFromSjis(text);
    CScratchDC measure(m_pFont);
    RECT measured = *rect;
    const int height
        = DrawTextW(measure.Handle(), wide.c_str(), TextLength(wide), &measured, format | DT_CALCRECT);
    // Measuring moves only the bottom, as in GDI's own contexts here.
    if (format & DT_CALCRECT) {
        rect->bottom = measured.bottom;
        return height;
    }
    // A single line stays in its rectangle; wrapped text may run below it, as it was measured.
    RECT area = *rect;
    if (!(format & DT_SINGLELINE))
        area.bottom = std::max(area.bottom, rect->top + height);
    CDCText::Blend(*this, area, m_pFont, [&](HDC dc, int dx, int dy) {
        RECT shifted { rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy };
        DrawTextW(dc, wide.c_str(), TextLength(wide), &shifted, format);
    });
    return height;
}
