#include "shell/qt/CViewAccessibility.h"

#include "shell/qt/CAnnouncementAccessible.h"
#include "shell/qt/CCanvasItemAccessible.h"
#include "shell/qt/CZelvikDoc.h"
#include "shell/qt/CZelvikView.h"
#include "shell/qt/ShellText.h"

#include <QApplication>
#include <QMouseEvent>
#include <optional>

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
    for (const QAccessible::Id id : m_announcementIds) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

void CViewAccessibility::Activate()
{
    m_announcer.Activate(m_pView->GetDocument()->m_questionView);
}

const CAccessibleScreen& CViewAccessibility::Screen() const
{
    if (m_announcer.IsActive())
        return m_announcer.Published();
    CAccessibleScreen::Capture(m_pView->GetDocument()->m_questionView, m_live);
    return m_live;
}

CString CViewAccessibility::Description(int slot) const
{
    const CAccessibleScreen& screen = Screen();
    if (slot < 0)
        return screen.strDescription;
    const CCanvasItem* item = screen.Find(slot);
    return item ? item->strDescription : CString();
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
    if (!m_announcer.IsActive())
        return;
    if (QAccessible::queryAccessibleInterface(m_pView)) {
        for (const CAccessEvent& event :
            m_announcer.Update(m_pView->GetDocument()->m_questionView, m_pView->hasFocus()))
            Send(event);
    }
    if (m_press.IsPending())
        RunPendingPress();
}

void CViewAccessibility::Send(const CAccessEvent& event)
{
    switch (event.type) {
    case EAccessEvent::ItemCreated:
        SendEvent(event.nSlot, QAccessible::ObjectCreated);
        break;
    case EAccessEvent::ItemDestroyed:
        SendEvent(event.nSlot, QAccessible::ObjectDestroyed);
        break;
    case EAccessEvent::ItemNameChanged:
        SendEvent(event.nSlot, QAccessible::NameChanged);
        break;
    case EAccessEvent::ItemShown:
        SendEvent(event.nSlot, QAccessible::ObjectShow);
        break;
    case EAccessEvent::ItemHidden:
        SendEvent(event.nSlot, QAccessible::ObjectHide);
        break;
    case EAccessEvent::ItemEnabledChanged: {
        QAccessible::State changed;
        changed.disabled = true;
        SendState(event.nSlot, changed);
        break;
    }
    case EAccessEvent::ItemCheckedChanged: {
        QAccessible::State changed;
        changed.checked = true;
        SendState(event.nSlot, changed);
        break;
    }
    case EAccessEvent::ViewNameChanged:
    case EAccessEvent::ViewDescriptionChanged: {
        QAccessibleEvent changed(m_pView,
            event.type == EAccessEvent::ViewNameChanged ? QAccessible::NameChanged
                                                        : QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
        break;
    }
    case EAccessEvent::Focus:
        // Only while the view has the keyboard focus (see AnnounceFocus).
        if (!m_pView->hasFocus())
            break;
        if (event.nSlot >= 0) {
            SendEvent(event.nSlot, QAccessible::Focus);
        } else {
            QAccessibleEvent focus(m_pView, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        break;
    case EAccessEvent::Announce: {
        // Qt's bridge sends a changed name or description without its text, so a reader cannot
        // speak it; a notification it speaks as it appears.
        QAccessible::Id& id = m_announcementIds[m_nNextAnnouncement];
        m_nNextAnnouncement = (m_nNextAnnouncement + 1) % m_announcementIds.size();
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CAnnouncementAccessible(this));
        static_cast<CAnnouncementAccessible*>(QAccessible::accessibleInterface(id))
            ->Say(QtFromSjis(event.strText));
        break;
    }
    }
}

void CViewAccessibility::AnnounceFocus()
{
    // Focus is told only while the view has the keyboard focus: the game's highlight follows the
    // pointer even over an inactive window, and must not pull a screen reader away from the player's
    // application.
    if (m_announcer.IsActive() && m_pView->hasFocus())
        Send(m_announcer.FocusEvent());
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

// The reader presses what it was shown; the click goes to that item once it is drawn where the
// reader was told, and only while the game would take a click on it. Sent events pass by Qt's modal
// blocking, so a press while a dialog is open is dropped here, as the player's own clicks on the view
// would be: the options cannot change under a running test.
void CViewAccessibility::Press(int slot)
{
    if (QApplication::activeModalWidget())
        return;
    if (m_press.Request(Screen(), slot))
        RunPendingPress();
}

void CViewAccessibility::RunPendingPress()
{
    if (const std::optional<POINT> point = m_press.Take(m_pView->GetDocument()->m_questionView))
        ClickAt(point->x, point->y);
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
