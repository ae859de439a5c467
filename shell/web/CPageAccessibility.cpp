#include "shell/web/CPageAccessibility.h"

#include "shell/web/CWebGame.h"

#include <utility>

CPageAccessibility::CPageAccessibility(CWebGame& game)
    : m_game(game)
{
    m_announcer.Activate(m_game.Document().m_questionView);
}

std::vector<CAccessEvent> CPageAccessibility::Update(bool focused)
{
    std::vector<CAccessEvent> events = m_announcer.Update(m_game.Document().m_questionView, focused);
    if (m_nPendingSlot >= 0)
        RunPendingPress();
    return events;
}

void CPageAccessibility::Press(int slot)
{
    const CCanvasItem* shown = Screen().Find(slot);
    if (!shown || !shown->IsPressable() || !shown->bEnabled || !shown->bShown)
        return;
    m_nPendingSlot = slot;
    m_strPendingName = shown->strName;
    RunPendingPress();
}

// The pointer moves to the item's click point, presses and releases there, as a tap does.
void CPageAccessibility::RunPendingPress()
{
    const CQuestionView& test = m_game.Document().m_questionView;
    if (!CScreenAnnouncer::IsLaidOut(test))
        return;
    const int slot = std::exchange(m_nPendingSlot, -1);
    CAccessibleScreen::Capture(test, m_live);
    const CCanvasItem* item = m_live.Find(slot);
    if (!item || item->strName != m_strPendingName || !item->IsPressable() || !item->bEnabled
        || !item->bShown)
        return;
    const POINT point = ClickPointOf(*item);
    m_game.MouseMove(point.x, point.y);
    m_game.LButtonDown(point.x, point.y);
    m_game.LButtonUp(point.x, point.y);
}
