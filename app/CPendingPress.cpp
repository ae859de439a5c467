/*
 * Holds one reader press by slot and name, and turns it into a canvas point once the test has laid
 * out its screen.
 */
#include "app/CPendingPress.h"

#include "app/CScreenAnnouncer.h"

#include <utility>

namespace {

bool TakesClick(const CCanvasItem* item)
{
    return item && item->IsPressable() && item->bEnabled && item->bShown;
}

} // namespace

bool CPendingPress::Request(const CAccessibleScreen& shown, int slot)
{
    const CCanvasItem* item = shown.Find(slot);
    if (!TakesClick(item))
        return false;
    m_nSlot = slot;
    m_strName = item->strName;
    return true;
}

std::optional<POINT> CPendingPress::Take(const CQuestionView& test)
{
    if (m_nSlot < 0 || !CScreenAnnouncer::IsLaidOut(test))
        return std::nullopt;
    // Cleared before the checks, so a press that fails them is dropped, not retried.
    const int slot = std::exchange(m_nSlot, -1);
    CAccessibleScreen::Capture(test, m_live);
    const CCanvasItem* item = m_live.Find(slot);
    // The name check catches a slot now holding another item, such as the second choice of the
    // next question.
    if (!TakesClick(item) || item->strName != m_strName)
        return std::nullopt;
    return ClickPointOf(*item);
}
