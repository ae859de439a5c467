#include "quiz/CYButton.h"

#include "canvas/CDC.h"

#include <algorithm>

namespace {

// A shade never wraps around: a dark face keeps its bevel darker than itself, not lighter.
COLORREF Shade(COLORREF face, int delta)
{
    auto channel = [delta](int c) { return std::clamp(c + delta, 0, 255); };
    return RGB(channel(GetRValue(face)), channel(GetGValue(face)), channel(GetBValue(face)));
}

void Line(CDC* dc, int x0, int y0, int x1, int y1)
{
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

} // namespace

CYButton::CYButton()
{
    SetFaceColor(RGB(214, 211, 206));
}

void CYButton::Init(int x, int y, int width, int height, COLORREF face, COLORREF text)
{
    m_nLeft = x;
    m_nTop = y;
    m_nWidth = width;
    m_nHeight = height;
    SetFaceColor(face);
    m_crText = text;
}

void CYButton::SetFaceColor(COLORREF face)
{
    m_crFace = face;
    m_crLight = Shade(face, 60);
    m_crShadow = Shade(face, -60);
    m_crDark = Shade(face, -120);
}

void CYButton::Draw(CDC* dc, const CString& caption, CFont* font)
{
    const int l = m_nLeft;
    const int t = m_nTop;
    const int w = m_nWidth;
    const int h = m_nHeight;

    CPen penLight(m_crLight);
    CPen penShadow(m_crShadow);
    CPen penDark(m_crDark);
    const CBevelPens pens { &penLight, &penShadow, &penDark };
    CPen* pOldPen = dc->SelectObject(&penDark);
    CFont* pOldFont = dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_crText);

    RECT rcCaption;
    if (m_bPressed) {
        SetRect(&rcCaption, l + 2, t + 2, l + w - 4, t + h - 4);
        DrawPressed(dc, rcCaption, pens);
    } else {
        SetRect(&rcCaption, l + 1, t + 1, l + w - 4, t + h - 4);
        DrawRaised(dc, rcCaption, pens);
    }
    dc->DrawText(caption, &rcCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (m_bKeyFocus)
        DrawFocusMark(dc, rcCaption);

    dc->SelectObject(pOldFont);
    dc->SelectObject(pOldPen);
}

// Later lines overwrite earlier ones where they cross, so the order of the lines is part of the look.
void CYButton::DrawRaised(CDC* dc, const RECT& rcCaption, const CBevelPens& pens)
{
    const int l = m_nLeft;
    const int t = m_nTop;
    const int w = m_nWidth;
    const int h = m_nHeight;
    CBrush brushFace(m_crFace);
    dc->FillRect(&rcCaption, &brushFace);
    dc->SelectObject(pens.pLight);
    Line(dc, l, t, l + w - 2, t);
    Line(dc, l, t + 1, l, t + h - 2);
    dc->SelectObject(pens.pShadow);
    Line(dc, l + w - 4, t + 1, l + w - 4, t + h - 3);
    Line(dc, l, t + h - 4, l + w - 4, t + h - 4);
    dc->SelectObject(pens.pDark);
    Line(dc, l + w - 3, t, l + w - 3, t + h - 2);
    Line(dc, l, t + h - 3, l + w - 3, t + h - 3);
}

void CYButton::DrawPressed(CDC* dc, const RECT& rcCaption, const CBevelPens& pens)
{
    const int l = m_nLeft;
    const int t = m_nTop;
    const int w = m_nWidth;
    const int h = m_nHeight;
    CBrush brushFace(m_crFace);
    dc->FillRect(&rcCaption, &brushFace);
    dc->SelectObject(pens.pDark);
    Line(dc, l, t, l + w - 3, t);
    Line(dc, l, t + 1, l, t + h - 3);
    dc->SelectObject(pens.pShadow);
    Line(dc, l + 1, t + 1, l + w - 4, t + 1);
    Line(dc, l + 1, t + 2, l + 1, t + h - 4);
    dc->SelectObject(pens.pLight);
    Line(dc, l + w - 4, t, l + w - 4, t + h - 3);
    Line(dc, l, t + h - 4, l + w - 3, t + h - 4);
}

void CYButton::DrawFocusMark(CDC* dc, const RECT& rcCaption)
{
    const RECT rc { rcCaption.left + 2, rcCaption.top + 2, rcCaption.right - 2, rcCaption.bottom - 2 };
    for (int x = rc.left; x < rc.right; x += 2) {
        dc->SetPixel(x, rc.top, m_crDark);
        dc->SetPixel(x, rc.bottom - 1, m_crDark);
    }
    for (int y = rc.top; y < rc.bottom; y += 2) {
        dc->SetPixel(rc.left, y, m_crDark);
        dc->SetPixel(rc.right - 1, y, m_crDark);
    }
}

// The press area includes the right and bottom edges, the move test excludes every edge: a press on
// the edge followed by a move on the same spot lets go of the button.
void CYButton::OnLButtonDown(int x, int y)
{
    const bool inside = x >= m_nLeft && x <= m_nLeft + m_nWidth && y >= m_nTop && y <= m_nTop + m_nHeight;
    if (inside && m_bEnabled) {
        m_bArmed = TRUE;
        m_bPressed = TRUE;
    }
}

void CYButton::OnMouseMove(int x, int y)
{
    const bool strictlyInside = x > m_nLeft && x < m_nLeft + m_nWidth && y > m_nTop && y < m_nTop + m_nHeight;
    if (!strictlyInside)
        m_bPressed = FALSE;
}

void CYButton::OnLButtonUp()
{
    m_bPressed = FALSE;
}

// A click consumes the enabled flag, so a button that has not been drawn since cannot be clicked again.
BOOL CYButton::IsClicked()
{
    if (!m_bArmed || m_bPressed)
        return FALSE;
    m_bArmed = FALSE;
    m_bEnabled = FALSE;
    return TRUE;
}

BOOL CYButton::KeyClick()
{
    if (!m_bKeyFocus || !m_bEnabled)
        return FALSE;
    m_bArmed = FALSE;
    m_bEnabled = FALSE;
    return TRUE;
}
