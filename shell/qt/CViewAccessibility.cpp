#include "shell/qt/CViewAccessibility.h"

#include "shell/qt/CCanvasItemAccessible.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <utility>

CViewAccessibility::CViewAccessibility(CZelvikView* view)
    : m_pView(view)
{
}

// The item objects belong to Qt's registry of accessible objects once made; they go with the view.
CViewAccessibility::~CViewAccessibility()
{
    for (const QAccessible::Id id : m_ids) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

void CViewAccessibility::Activate()
{
    if (m_bActive)
        return;
    m_bActive = true;
    CAccessibleScreen::Capture(m_pView->GetDocument()->m_questionView, m_announced);
}

CAccessibleScreen CViewAccessibility::Screen() const
{
    return CAccessibleScreen::Capture(m_pView->GetDocument()->m_questionView);
}

QAccessibleInterface* CViewAccessibility::ItemInterface(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    QAccessible::Id& id = m_ids[static_cast<size_t>(slot)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new CCanvasItemAccessible(this, slot));
    return QAccessible::accessibleInterface(id);
}

int CViewAccessibility::SlotOf(const QAccessibleInterface* item) const
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const QAccessible::Id id = m_ids[static_cast<size_t>(slot)];
        if (id && QAccessible::accessibleInterface(id) == item)
            return slot;
    }
    return -1;
}

// Runs after every pass and every input; costs one comparison when nothing changed.
void CViewAccessibility::Refresh()
{
    if (!m_bActive)
        return;
    CAccessibleScreen::Capture(m_pView->GetDocument()->m_questionView, m_latest);
    if (m_latest != m_announced) {
        std::swap(m_announced, m_latest);
        Announce(m_latest, m_announced);
    }
    if (m_nPendingSlot >= 0)
        RunPendingPress();
}

void CViewAccessibility::Announce(const CAccessibleScreen& before, const CAccessibleScreen& after)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(m_pView);
    if (!view)
        return;
    const bool newScreen = before.screen != after.screen || !before.SameItems(after)
        || before.strName != after.strName || before.strDescription != after.strDescription;
    // Items leave and come one by one: Qt's AT-SPI bridge sends a reorder of a whole view as signals
    // that clients reject, but these as it should.
    for (const CCanvasItem& item : before.items) {
        if (!after.Find(item.nSlot))
            SendEvent(item.nSlot, QAccessible::ObjectDestroyed);
    }
    for (const CCanvasItem& item : after.items) {
        if (!before.Find(item.nSlot))
            SendEvent(item.nSlot, QAccessible::ObjectCreated);
    }
    if (before.strName != after.strName) {
        QAccessibleEvent event(view, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (before.strDescription != after.strDescription) {
        QAccessibleEvent event(view, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    AnnounceItems(before, after);
    AnnounceFocus(before, after, newScreen);
}

// Items that stay in their slot tell what changed about them; new ones are read whole by the reader.
void CViewAccessibility::AnnounceItems(const CAccessibleScreen& before, const CAccessibleScreen& after)
{
    for (const CCanvasItem& item : after.items) {
        const CCanvasItem* old = before.Find(item.nSlot);
        if (!old)
            continue;
        if (old->strName != item.strName)
            SendEvent(item.nSlot, QAccessible::NameChanged);
        if (old->bShown != item.bShown)
            SendEvent(item.nSlot, item.bShown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        // The platform bridge reads one kind of change per event, so each goes on its own.
        if (old->bEnabled != item.bEnabled) {
            QAccessible::State changed;
            changed.disabled = true;
            SendState(item.nSlot, changed);
        }
        if (old->bChecked != item.bChecked) {
            QAccessible::State changed;
            changed.checked = true;
            SendState(item.nSlot, changed);
        }
    }
}

// A new screen is announced through the focus: on its focused item, or else on the view, whose name
// and description carry the screen.
void CViewAccessibility::AnnounceFocus(
    const CAccessibleScreen& before, const CAccessibleScreen& after, bool newScreen)
{
    const int focusBefore = before.FocusSlot();
    const int focusAfter = after.FocusSlot();
    if (focusAfter >= 0) {
        if (focusAfter != focusBefore || newScreen)
            SendEvent(focusAfter, QAccessible::Focus);
        return;
    }
    if (focusBefore >= 0 && after.Find(focusBefore)) {
        QAccessible::State changed;
        changed.focused = true;
        SendState(focusBefore, changed);
    }
    if (newScreen && m_pView->hasFocus()) {
        QAccessibleEvent event(m_pView, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void CViewAccessibility::AnnounceFocus()
{
    if (!m_bActive)
        return;
    const int focus = m_announced.FocusSlot();
    if (focus >= 0)
        SendEvent(focus, QAccessible::Focus);
}

void CViewAccessibility::SendEvent(int slot, QAccessible::Event type)
{
    if (QAccessibleInterface* item = ItemInterface(slot)) {
        QAccessibleEvent event(item, type);
        QAccessible::updateAccessibility(&event);
    }
}

void CViewAccessibility::SendState(int slot, QAccessible::State changed)
{
    if (QAccessibleInterface* item = ItemInterface(slot)) {
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// Only what the game would take a click on now is pressed; the click itself is the mouse's own.
void CViewAccessibility::Press(int slot)
{
    const CAccessibleScreen screen = Screen();
    const CCanvasItem* item = screen.Find(slot);
    if (!item || !item->IsPressable() || !item->bEnabled || !item->bShown)
        return;
    m_nPendingSlot = -1;
    if (item->rc.right <= item->rc.left || item->rc.bottom <= item->rc.top) {
        m_nPendingSlot = slot;
        m_strPendingName = item->strName;
        return;
    }
    const POINT point = ClickPointOf(*item);
    ClickAt(point.x, point.y);
}

// Only the same item, still on the screen it was asked for on.
void CViewAccessibility::RunPendingPress()
{
    const int slot = std::exchange(m_nPendingSlot, -1);
    const CCanvasItem* item = m_announced.Find(slot);
    if (item && item->strName == m_strPendingName && item->rc.right > item->rc.left)
        Press(slot);
}

// The pointer moves to the point, presses and releases there, as the player's mouse would.
void CViewAccessibility::ClickAt(int x, int y)
{
    const QPointF local(x, y);
    const QPointF global = m_pView->mapToGlobal(local);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pView, &move);
    QMouseEvent press(
        QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pView, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pView, &release);
}
