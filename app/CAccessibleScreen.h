#pragma once

#include "canvas/Types.h"
#include "platform/Sjis.h"

#include <vector>

class CQuestionView;

// What a screen reader is told about the canvas: the screen on show and the things drawn on it, read
// from the test object's state, never from the pixels. Texts stay in Shift-JIS until asked for.
enum class EScreen {
    None, // the reports are under way: nothing new on the canvas
    Title,
    Question,
};

enum class ECanvasItem {
    GameName,
    StartButton,
    Progress,
    Heading,
    QuestionText,
    Choice,
    QuestionButton,
};

// Every thing that can be on the canvas has a slot of its own, so a reader keeps one object for "the
// second choice" from question to question and hears its name change.
constexpr int kSlotGameName = 0;
constexpr int kSlotStartButton = 1;
constexpr int kSlotProgress = 2;
constexpr int kSlotHeading = 3;
constexpr int kSlotQuestionText = 4;
constexpr int kSlotFirstChoice = 5;
constexpr int kSlotQuestionButton = kSlotFirstChoice + 7;
constexpr int kSlotCount = kSlotQuestionButton + 1;

struct CCanvasItem {
    int nSlot = 0;
    ECanvasItem kind = ECanvasItem::GameName;
    int nChoice = -1;
    // What a listener needs: the texts without the drawn symbols, the button by what it does.
    CString strName;
    // A choice's place among the choices ("4つのうち1番目").
    CString strDescription;
    // Canvas pixels, right and bottom excluded; empty while the item has not been laid out.
    RECT rc { -1, -1, -1, -1 };
    bool bChecked = false;
    // The item Enter and Space act on, or the one the highlight is on.
    bool bFocused = false;
    // The game takes a click on it now.
    bool bEnabled = true;
    // Drawn on the canvas: the question's button is drawn only once the question has an answer.
    bool bShown = true;

    bool IsPressable() const;
    bool operator==(const CCanvasItem&) const = default;
};

struct CAccessibleScreen {
    EScreen screen = EScreen::None;
    CString strName;
    // Read when the screen appears: on a question the heading, the question, and how many choices
    // there are and how to reach them.
    CString strDescription;
    std::vector<CCanvasItem> items;

    // Fills `out` from the test object's state; reuses its strings' storage.
    static void Capture(const CQuestionView& view, CAccessibleScreen& out);
    static CAccessibleScreen Capture(const CQuestionView& view);

    const CCanvasItem* Find(int slot) const;
    // The slot of the focused item, or -1.
    int FocusSlot() const;
    bool SameItems(const CAccessibleScreen& other) const;
    bool operator==(const CAccessibleScreen&) const = default;
};

// The button's name on a question: what it does, without the drawn arrow.
const CString& NextButtonName();
const CString& ResultButtonName();

// Where a click lands on an item without touching any other item: the left end of a choice, where no
// button reaches; the right end of a button, where no choice reaches.
POINT ClickPointOf(const CCanvasItem& item);
