/*
 * Builds what a screen reader is told about the quiz canvas from the test object's state. Capture
 * chooses by state between the title, the current question, or an empty reporting screen, and
 * fills a CAccessibleScreen that callers keep and refill. Items are written through CItemWriter,
 * which overwrites the vector's entries in order and trims what is left over, so each capture
 * reuses the last one's storage. Spoken texts are joined from a fixed table of Shift-JIS phrases
 * picked by EPhrase. Find, FocusSlot and SameItems let callers compare screens slot by slot.
 */
#include "app/CAccessibleScreen.h"

#include "quiz/CQuestionView.h"

#include <algorithm>
#include <string>

namespace {

// Built once on first use and shared by reference; it serves both as the title screen's name and
// as its game-name item.
const CString& GameName()
{
    static const CString s = ToSjis("カナリエ");
    return s;
}

// The spoken phrases, in Shift-JIS like every text of the model.
enum class EPhrase {
    Question,
    TotalOpen,
    TotalClose,
    FullStop,
    QuestionMark,
    ExclamationMark,
    ChoiceCount,
    ChoiceKeys,
    PositionOf,
    PositionEnd,
    Reporting,
};

const CString& Phrase(EPhrase phrase)
{
    // Indexed by EPhrase's value, so the entries must stay in the enum's order: adding a phrase to
    // one but not the other shifts every later lookup.
    static const CString s_phrases[] = {
        ToSjis("問題"),
        ToSjis("（全"),
        ToSjis("問）"),
        ToSjis("。"),
        ToSjis("？"),
        ToSjis("！"),
        ToSjis("選択肢は"),
        ToSjis("つです。上下の矢印キーで選び、EnterキーかSpaceキーで答えます。"),
        ToSjis("つのうち"),
        ToSjis("番目"),
        ToSjis("結果を出しています"),
    };
    return s_phrases[static_cast<int>(phrase)];
}

bool EndsWith(const CString& text, const CString& end)
{
    // The size check comes first so the offset text.size() - end.size() cannot wrap below zero; an
    // empty end always matches.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The progress in words, for the ear: the screen draws "問題1 / 3", which a reader speaks with its
// slash.
void ProgressText(int current, int count, CString& out)
{
    // Assign replaces the reused string's old text; current is zero-based, so current 0 and count
    // 3 give "問題1（全3問）".
    out.assign(Phrase(EPhrase::Question));
    out += std::to_string(current + 1);
    out += Phrase(EPhrase::TotalOpen);
    out += std::to_string(count);
    out += Phrase(EPhrase::TotalClose);
}

// A sentence ends in a pause; a heading that ends without one gets a full stop, so it does not run
// into the question.
void AppendSentence(CString& out, const CString& sentence)
{
    out += sentence;
    // An empty sentence adds nothing, not even a lone full stop.
    if (sentence.empty() || EndsWith(sentence, Phrase(EPhrase::FullStop))
        || EndsWith(sentence, Phrase(EPhrase::QuestionMark))
        || EndsWith(sentence, Phrase(EPhrase::ExclamationMark)))
        return;
    out += Phrase(EPhrase::FullStop);
}

// What a question says when it appears: its texts, how many choices it has and how to reach them.
void QuestionDescription(const CQuestion& q, int choices, CString& out)
{
    // Cleared because the string is reused from the last capture and AppendSentence only appends.
    out.clear();
    AppendSentence(out, q.m_strTitle);
    AppendSentence(out, q.m_strQuestion);
    out += Phrase(EPhrase::ChoiceCount);
    out += std::to_string(choices);
    out += Phrase(EPhrase::ChoiceKeys);
}

// A choice's place: "4つのうち1番目".
void ChoicePosition(int choice, int choices, CString& out)
{
    out.assign(std::to_string(choices));
    out += Phrase(EPhrase::PositionOf);
    out += std::to_string(choice + 1);
    out += Phrase(EPhrase::PositionEnd);
}

// The area the button's bevel covers; its press area reaches two pixels further.
RECT ButtonRect(const CYButton& button)
{
    const int left = button.GetLeft();
    const int top = button.GetTop();
    // Right and bottom are excluded, so a 100 x 30 button at 500, 370 covers {500, 370, 598, 398}.
    return RECT { left, top, left + button.GetWidth() - 2, top + button.GetHeight() - 2 };
}

// The animated "カナ" lines and hearts of the title.
constexpr RECT kTitleNameRect { 170, 55, 246, 91 };

// Writes items over the vector from its start and grows it only when needed. A returned reference
// is valid only until the next Put, which may grow the vector.
class CItemWriter {
public:
    explicit CItemWriter(std::vector<CCanvasItem>& items)
        : m_items(items)
    {
    }
    // Drops entries left from a longer screen: a question with four choices leaves 8 items, and a
    // title capture after it writes 2 and removes the other 6.
    ~CItemWriter() { m_items.resize(m_nCount); }

    // Every field is reset because a reused entry still holds the last screen's values.
    CCanvasItem& Put(int slot, ECanvasItem kind, const CString& name, const RECT& rc)
    {
        if (m_nCount == m_items.size())
            m_items.emplace_back();
        CCanvasItem& item = m_items[m_nCount++];
        item.nSlot = slot;
        item.kind = kind;
        item.nChoice = -1;
        item.strName.assign(name);
        item.strDescription.clear();
        item.rc = rc;
        item.bChecked = false;
        item.bFocused = false;
        item.bEnabled = true;
        item.bShown = true;
        return item;
    }

private:
    std::vector<CCanvasItem>& m_items;
    size_t m_nCount = 0;
};

void CaptureTitle(const CQuestionView& view, CAccessibleScreen& out)
{
    out.screen = EScreen::Title;
    out.strName.assign(GameName());
    out.strDescription.clear();
    CItemWriter writer(out.items);
    writer.Put(kSlotGameName, ECanvasItem::GameName, GameName(), kTitleNameRect);
    const CYButton& button = view.GetButton();
    CCanvasItem& start = writer.Put(
        kSlotStartButton, ECanvasItem::StartButton, CQuestionView::GetStartCaption(), ButtonRect(button));
    start.bFocused = button.HasKeyFocus();
    start.bEnabled = button.IsEnabled();
}

void CaptureQuestion(const CQuestionView& view, CAccessibleScreen& out)
{
    const int current = view.GetCurrent();
    const int count = view.GetQuestionCount();
    const CQuestion& q = view.GetQuestion(current);
    // The clamp keeps the loop within kMaxChoices entries; a negative m_nLastChoice gives no
    // choice items.
    const int last = std::min(q.m_nLastChoice, CQuestion::kMaxChoices - 1);
    // An answer of -1 means the question is still unanswered.
    const bool answered = q.m_nAnswer != -1;
    const CYButton& button = view.GetButton();
    // Enter acts on the button before the highlight, so the button holds the focus when it has both.
    const bool buttonFocused = answered && button.HasKeyFocus();
    const int highlight = view.GetHighlight();

    out.screen = EScreen::Question;
    ProgressText(current, count, out.strName);
    QuestionDescription(q, last + 1, out.strDescription);

    CItemWriter writer(out.items);
    // The progress area widens 16 pixels per question: with 3 questions its right edge is 252.
    writer.Put(kSlotProgress, ECanvasItem::Progress, out.strName, RECT { 20, 5, 16 * count + 204, 27 });
    writer.Put(kSlotHeading, ECanvasItem::Heading, q.m_strTitle, view.GetTitleRect());
    writer.Put(kSlotQuestionText, ECanvasItem::QuestionText, q.m_strQuestion, view.GetQuestionTextRect());
    for (int i = 0; i <= last; ++i) {
        CCanvasItem& choice
            = writer.Put(kSlotFirstChoice + i, ECanvasItem::Choice, q.m_strChoice[i], view.GetChoiceRect(i));
        choice.nChoice = i;
        ChoicePosition(i, last + 1, choice.strDescription);
        choice.bChecked = q.m_nAnswer == i;
        // A highlighted choice loses the focus while the button holds it.
        choice.bFocused = !buttonFocused && highlight == i;
    }
    CCanvasItem& next = writer.Put(kSlotQuestionButton, ECanvasItem::QuestionButton,
        current < count - 1 ? NextButtonName() : ResultButtonName(), ButtonRect(button));
    next.bShown = answered;
    // Enabled only when both the question is answered and the button itself is enabled.
    next.bEnabled = answered && button.IsEnabled();
    next.bFocused = buttonFocused;
}

} // namespace

bool CCanvasItem::IsPressable() const
{
    return kind == ECanvasItem::StartButton || kind == ECanvasItem::QuestionButton
        || kind == ECanvasItem::Choice;
}

void CAccessibleScreen::Capture(const CQuestionView& view, CAccessibleScreen& out)
{
    const int state = view.GetState();
    if (state == STATE_TITLE) {
        CaptureTitle(view, out);
    } else if (state == STATE_ASKING && view.GetCurrent() >= 0
        && view.GetCurrent() < view.GetQuestionCount()) {
        CaptureQuestion(view, out);
    } else {
        // Nothing is on show while the reports are made: only the phrase as the name, and no
        // items.
        out.screen = EScreen::None;
        out.strName.assign(Phrase(EPhrase::Reporting));
        out.strDescription.clear();
        out.items.clear();
    }
}

CAccessibleScreen CAccessibleScreen::Capture(const CQuestionView& view)
{
    CAccessibleScreen screen;
    Capture(view, screen);
    return screen;
}

const CCanvasItem* CAccessibleScreen::Find(int slot) const
{
    // Returns the first match; each capture gives every slot at most once.
    for (const CCanvasItem& item : items) {
        if (item.nSlot == slot)
            return &item;
    }
    return nullptr;
}

int CAccessibleScreen::FocusSlot() const
{
    // A capture focuses at most one item: the start button, one choice, or the question's button.
    for (const CCanvasItem& item : items) {
        if (item.bFocused)
            return item.nSlot;
    }
    return -1;
}

bool CAccessibleScreen::SameItems(const CAccessibleScreen& other) const
{
    // Only the slot sequences are compared, in order and length; names and states are ignored.
    return std::equal(items.begin(), items.end(), other.items.begin(), other.items.end(),
        [](const CCanvasItem& a, const CCanvasItem& b) { return a.nSlot == b.nSlot; });
}

const CString& NextButtonName()
{
    static const CString s = ToSjis("次の質問へ");
    return s;
}

const CString& ResultButtonName()
{
    static const CString s = ToSjis("結果を表示する");
    return s;
}

POINT ClickPointOf(const CCanvasItem& item)
{
    // Integer division rounds the middle down; a button at {500, 370, 598, 398} is clicked at
    // (597, 384), the last column inside its excluded right edge.
    const int middle = (item.rc.top + item.rc.bottom) / 2;
    if (item.kind == ECanvasItem::Choice)
        return POINT { item.rc.left + 5, middle };
    return POINT { item.rc.right - 1, middle };
}
