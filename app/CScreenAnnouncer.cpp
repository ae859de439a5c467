#include "app/CScreenAnnouncer.h"

#include "quiz/CQuestionView.h"

#include <utility>

namespace {

bool IsNewScreen(const CAccessibleScreen& before, const CAccessibleScreen& after)
{
    return before.screen != after.screen || !before.SameItems(after) || before.strName != after.strName
        || before.strDescription != after.strDescription;
}

CString Quoted(const CString& name)
{
    return ToSjis("「") + name + ToSjis("」");
}

} // namespace

void CScreenAnnouncer::Activate(const CQuestionView& view)
{
    if (m_bActive)
        return;
    m_bActive = true;
    CAccessibleScreen::Capture(view, m_published);
}

bool CScreenAnnouncer::IsLaidOut(const CQuestionView& view)
{
    return view.GetState() != STATE_ASKING || view.IsLaidOut(view.GetCurrent());
}

// Runs after every pass and every input; costs one comparison when nothing changed.
std::vector<CAccessEvent> CScreenAnnouncer::Update(const CQuestionView& view, bool viewFocused)
{
    std::vector<CAccessEvent> events;
    if (!m_bActive)
        return events;
    // A screen not laid out yet waits for its pass: its items would stand where the last one's did.
    if (!IsLaidOut(view))
        return events;
    CAccessibleScreen::Capture(view, m_latest);
    if (m_latest == m_published)
        return events;
    std::swap(m_published, m_latest);
    Compare(m_latest, m_published, viewFocused, events);
    // The title after the reports is the end of a test; the menu's way back skips the reports.
    if (m_latest.screen == EScreen::None && m_published.screen == EScreen::Title)
        events.push_back({ EAccessEvent::Announce, m_published.FocusSlot(), EndOfTestText(view) });
    return events;
}

void CScreenAnnouncer::Compare(const CAccessibleScreen& before, const CAccessibleScreen& after,
    bool viewFocused, std::vector<CAccessEvent>& events)
{
    const bool newScreen = IsNewScreen(before, after);
    // Items leave and come one by one, as every bridge can report them.
    for (const CCanvasItem& item : before.items) {
        if (!after.Find(item.nSlot))
            events.push_back({ EAccessEvent::ItemDestroyed, item.nSlot, {} });
    }
    for (const CCanvasItem& item : after.items) {
        if (!before.Find(item.nSlot))
            events.push_back({ EAccessEvent::ItemCreated, item.nSlot, {} });
    }
    if (before.strName != after.strName)
        events.push_back({ EAccessEvent::ViewNameChanged, -1, {} });
    if (before.strDescription != after.strDescription)
        events.push_back({ EAccessEvent::ViewDescriptionChanged, -1, {} });

    // Items that stay in their slot tell what changed about them; a bridge reads one kind of change
    // per event.
    CString said;
    for (const CCanvasItem& item : after.items) {
        const CCanvasItem* old = before.Find(item.nSlot);
        if (!old)
            continue;
        if (old->strName != item.strName)
            events.push_back({ EAccessEvent::ItemNameChanged, item.nSlot, {} });
        if (old->bShown != item.bShown)
            events.push_back(
                { item.bShown ? EAccessEvent::ItemShown : EAccessEvent::ItemHidden, item.nSlot, {} });
        if (old->bEnabled != item.bEnabled)
            events.push_back({ EAccessEvent::ItemEnabledChanged, item.nSlot, {} });
        if (old->bChecked != item.bChecked)
            events.push_back({ EAccessEvent::ItemCheckedChanged, item.nSlot, {} });
    }
    for (const CCanvasItem& item : after.items) {
        const CCanvasItem* old = before.Find(item.nSlot);
        if (item.kind == ECanvasItem::QuestionButton) {
            // A button that appears is not announced by its events alone; a new screen says its own.
            const bool usable = item.bShown && item.bEnabled;
            if (usable && !m_bButtonAnnounced && old && !newScreen)
                said += Quoted(item.strName) + ToSjis("ボタンが出ました。Tabキーで移れます。");
            m_bButtonAnnounced = item.bShown && (usable || m_bButtonAnnounced);
        }
        // Readers announce a choice checked by Space, but not one checked by Enter or a click.
        if (old && !newScreen && !old->bChecked && item.bChecked && item.kind == ECanvasItem::Choice)
            said = Quoted(item.strName) + ToSjis("を選びました。") + said;
    }

    // One object has the focus: the highlighted item, or else the view.
    const int focusBefore = before.FocusSlot();
    const int focusAfter = after.FocusSlot();
    if (focusAfter >= 0) {
        if (focusAfter != focusBefore || newScreen)
            events.push_back({ EAccessEvent::Focus, focusAfter, {} });
    } else if (viewFocused && (focusBefore >= 0 || newScreen)) {
        events.push_back({ EAccessEvent::Focus, -1, {} });
    }
    if (!said.empty())
        events.push_back({ EAccessEvent::Announce, focusAfter, said });
}

CAccessEvent CScreenAnnouncer::FocusEvent() const
{
    return { EAccessEvent::Focus, m_published.FocusSlot(), {} };
}

CString CScreenAnnouncer::EndOfTestText(const CQuestionView& view)
{
    CString text = ToSjis("心理テストが終わりました。");
    if (view.GetShowText())
        text += ToSjis("テキストの結果を開きました。");
    if (view.GetShowHtml())
        text += ToSjis("HTMLの結果をブラウザーで開きました。");
    if (view.GetPrint())
        text += ToSjis("結果を印刷しました。");
    if (!view.GetShowText() && !view.GetShowHtml() && !view.GetPrint())
        text += ToSjis("結果の表示方法がすべてオフのため、結果は出していません。");
    text += ToSjis("タイトルに戻りました。");
    return text;
}
