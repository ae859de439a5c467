/*
 * Connects the page's screen-reader copy to the game. It shares one announcer over the question
 * view with the desktop and passes a reader's press on as a pointer tap. A press that cannot run
 * yet waits for a later Update.
 */
#include "shell/web/CPageAccessibility.h"

#include "shell/web/CWebGame.h"

#include <optional>

CPageAccessibility::CPageAccessibility(CWebGame& game)
    : m_game(game)
{
    m_announcer.Activate(m_game.Document().m_questionView);
}

std::vector<CAccessEvent> CPageAccessibility::Update(bool focused)
{
    // The events are taken before any pending press runs, so they describe the pass that has just
    // drawn, not the input the press will feed in.
    std::vector<CAccessEvent> events = m_announcer.Update(m_game.Document().m_questionView, focused);
    if (m_press.IsPending())
        RunPendingPress();
    return events;
}

void CPageAccessibility::Press(int slot)
{
    // Request is true when the item can be pressed at once; otherwise the press stays pending
    // until Update finds it ready.
    if (m_press.Request(Screen(), slot))
        RunPendingPress();
}

// The pointer moves to the item's click point, presses and releases there, as a tap does.
void CPageAccessibility::RunPendingPress()
{
    // Take is empty when the item is no longer the one the reader asked for, and then nothing is
    // sent.
    const std::optional<POINT> point = m_press.Take(m_game.Document().m_questionView);
    if (!point)
        return;
    m_game.MouseMove(point->x, point->y);
    m_game.LButtonDown(point->x, point->y);
    m_game.LButtonUp(point->x, point->y);
}
