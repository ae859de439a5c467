/*
 * Wrapped-text helpers that measure first with DT_CALCRECT, which sets the rectangle's bottom.
 */
#include "canvas/WrappedText.h"

int DrawWrappedText(CDC* dc, const CString& text, int left, int top, int right)
{
    RECT rect;
    SetRect(&rect, left, top, right, 0);
    // Without this pass the bottom stays 0, leaving no height.
    dc->DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK);
    return dc->DrawText(text, &rect, DT_WORDBREAK);
}

int MeasureWrappedText(CDC* dc, const CString& text, int left, int top, int right)
{
    RECT rect;
    SetRect(&rect, left, top, right, 0);
    dc->DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK);
    return rect.bottom - rect.top;
}
