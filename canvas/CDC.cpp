/*
 * Builds the part of the drawing contract that does not depend on a back end from that back end's
 * primitives. Rectangles and lines become FillSolid and SetPixel calls. Selecting a font or pen
 * only swaps a pointer and tells the object rules. Print jobs report success and do nothing.
 */
#include "canvas/CDC.h"

#include "canvas/CBitmap.h"
#include "canvas/RectMath.h"

#include <cstdlib>

namespace {

// The integer nearest to num / den (den > 0), an exact half going to the smaller one.
int NearestTieDown(long long num, long long den)
{
    // Rounds a/b = num/den - 1/2 up. For a >= 0 this is the usual ceiling division; for negative
    // a, truncating (-a)/b and negating is also a ceiling. So 3/2 gives a = 4, b = 4 and 1, and
    // -1/2 gives a = -4 and -1.
    const long long a = 2 * num - den;
    const long long b = 2 * den;
    return static_cast<int>(a >= 0 ? (a + b - 1) / b : -((-a) / b));
}

} // namespace

CDC::CDC()
{
    ObjectRules::Created(this, ObjectRules::Kind::Context, "CreateCompatibleDC");
}

CDC::~CDC()
{
    ObjectRules::ContextDeleted(this, "DeleteDC");
}

// Passes the pixels' identity so the object rules can tell when two contexts hold the same pixels,
// even through different bitmaps that share them.
void CDC::NoteBitmapSelected(const CBitmap* previous, const CBitmap* bitmap)
{
    ObjectRules::Selected(
        this, previous, bitmap, bitmap ? bitmap->PixelsIdentity() : nullptr, "SelectObject(CBitmap*)");
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = m_pFont;
    m_pFont = font;
    ObjectRules::Selected(this, previous, font, nullptr, "SelectObject(CFont*)");
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_pPen;
    m_pPen = pen;
    ObjectRules::Selected(this, previous, pen, nullptr, "SelectObject(CPen*)");
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = m_nBkMode;
    m_nBkMode = mode;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    const COLORREF previous = m_crText;
    m_crText = colour;
    return previous;
}

RECT CDC::DrawableArea() const
{
    return kUnboundedRect;
}

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || IsEmptyRect(*rect))
        return;
    FillSolid(*rect, brush->Colour());
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush || IsEmptyRect(*rect))
        return;
    const RECT& r = *rect;
    const COLORREF colour = brush->Colour();
    // Four one-pixel strips on the inside of the rectangle; each corner pixel is filled twice.
    FillSolid(RECT { r.left, r.top, r.right, r.top + 1 }, colour);
    FillSolid(RECT { r.left, r.bottom - 1, r.right, r.bottom }, colour);
    FillSolid(RECT { r.left, r.top, r.left + 1, r.bottom }, colour);
    FillSolid(RECT { r.right - 1, r.top, r.right, r.bottom }, colour);
}

void CDC::MoveTo(int x, int y)
{
    m_ptCurrent = POINT { x, y };
}

void CDC::LineTo(int x, int y)
{
    // With no pen selected a context draws with the platform's default black pen.
    const COLORREF colour = m_pPen ? m_pPen->Colour() : RGB(0, 0, 0);
    const int x0 = m_ptCurrent.x;
    const int y0 = m_ptCurrent.y;
    // Moved before drawing, so the next LineTo starts here even when this one draws nothing.
    m_ptCurrent = POINT { x, y };
    if (y0 == y) {
        if (x0 != x)
            FillSolid(x0 < x ? RECT { x0, y, x, y + 1 } : RECT { x + 1, y, x0 + 1, y + 1 }, colour);
        return;
    }
    if (x0 == x) {
        FillSolid(y0 < y ? RECT { x, y0, x + 1, y } : RECT { x, y + 1, x + 1, y0 + 1 }, colour);
        return;
    }
    // One pixel per step along the longer axis; across it the nearest pixel, an exact tie going to
    // the smaller coordinate (up or left), which is how GDI draws a line.
    const int dx = x - x0;
    const int dy = y - y0;
    if (std::abs(dx) >= std::abs(dy)) {
        const int steps = std::abs(dx);
        const int step = dx > 0 ? 1 : -1;
        for (int i = 0; i < steps; ++i)
            SetPixel(x0 + i * step, y0 + NearestTieDown(static_cast<long long>(i) * dy, steps), colour);
    } else {
        const int steps = std::abs(dy);
        const int step = dy > 0 ? 1 : -1;
        for (int i = 0; i < steps; ++i)
            SetPixel(x0 + NearestTieDown(static_cast<long long>(i) * dx, steps), y0 + i * step, colour);
    }
}

int CDC::StartDoc(const CString&)
{
    return 1;
}
int CDC::StartPage()
{
    return 1;
}
int CDC::EndPage()
{
    return 1;
}
int CDC::EndDoc()
{
    return 1;
}
