#pragma once

#include "canvas/CDC.h"

// Word-wrapped text between left and right from top, in the selected font and colour: measures with
// DT_CALCRECT | DT_WORDBREAK, then draws with DT_WORDBREAK. Returns the height drawn.
int DrawWrappedText(CDC* dc, const CString& text, int left, int top, int right);
// The same height, nothing drawn.
int MeasureWrappedText(CDC* dc, const CString& text, int left, int top, int right);
