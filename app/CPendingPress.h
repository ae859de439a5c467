#pragma once

#include "app/CAccessibleScreen.h"

#include <optional>

class CQuestionView;

// A screen reader's press on an item it was shown. The reader may press an item of a screen the test
// object has already left, before the pass that draws the new one; the click then waits for that
// pass, and goes only to the same item, still there to be clicked. Every bridge clicks through its
// own view's mouse handling, so this says only where and when.
class CPendingPress {
public:
    // Takes a press on the item in `slot` of the screen the reader was shown. False, and nothing
    // waits, when that item takes no click now.
    bool Request(const CAccessibleScreen& shown, int slot);
    bool IsPending() const { return m_nSlot >= 0; }
    // Where to click, on the canvas, once the test object has laid out its screen. Nothing while it
    // has not (the press goes on waiting), and nothing when the item has gone or changed since the
    // reader saw it (the press is dropped).
    std::optional<POINT> Take(const CQuestionView& test);

private:
    int m_nSlot = -1;
    CString m_strName;
    CAccessibleScreen m_live;
};
