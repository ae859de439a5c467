#include "canvas/CDC.h"

#include "canvas/RectMath.h"

#include <cstdlib>

CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = m_pFont;
    m_pFont = font;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_pPen;
    m_pPen = pen;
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
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int stepX = x0 < x ? 1 : -1;
    const int stepY = y0 < y ? 1 : -1;
    int error = dx + dy;
    int cx = x0;
    int cy = y0;
    while (cx != x || cy != y) {
        SetPixel(cx, cy, colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cx += stepX;
        }
        if (twice <= dx) {
            error += dx;
            cy += stepY;
        }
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
