#pragma once

#include "canvas/Types.h"
#include "platform/Sjis.h"

class CDC;
class CFont;
class CPen;

// The one push button of the canvas. It is no window: its owner draws it at every pass, forwards
// the mouse to it, and asks it once per pass whether it was clicked.
class CYButton {
public:
    CYButton();
    virtual ~CYButton() = default;

    void Init(int x, int y, int width, int height, COLORREF face, COLORREF text);
    void SetFaceColor(COLORREF face);

    // Draws the raised or pressed look, the caption centred on one line and the focus mark.
    void Draw(CDC* dc, const CString& caption, CFont* font);

    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp();
    BOOL IsClicked();
    BOOL KeyClick();

    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void SetKeyFocus(BOOL bKeyFocus) { m_bKeyFocus = bKeyFocus; }
    BOOL HasKeyFocus() const { return m_bKeyFocus; }

    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsArmed() const { return m_bArmed; }
    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    COLORREF GetFaceColor() const { return m_crFace; }
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetLightColor() const { return m_crLight; }
    COLORREF GetShadowColor() const { return m_crShadow; }
    COLORREF GetDarkColor() const { return m_crDark; }

private:
    struct CBevelPens {
        CPen* pLight;
        CPen* pShadow;
        CPen* pDark;
    };
    void DrawRaised(CDC* dc, const RECT& rcCaption, const CBevelPens& pens);
    void DrawPressed(CDC* dc, const RECT& rcCaption, const CBevelPens& pens);
    void DrawFocusMark(CDC* dc, const RECT& rcCaption);

    BOOL m_bKeyFocus = FALSE;
    BOOL m_bEnabled = FALSE;
    COLORREF m_crDark = 0;
    COLORREF m_crLight = 0;
    int m_nTop = 0;
    int m_nLeft = 0;
    int m_nWidth = 80;
    int m_nHeight = 18;
    COLORREF m_crFace = 0;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crShadow = 0;
    BOOL m_bPressed = FALSE;
    BOOL m_bArmed = FALSE;
};
