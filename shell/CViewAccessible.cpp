/*
 * Exposes the canvas-drawn question view to screen readers through Qt's accessibility layer. A
 * factory makes a CViewAccessible for the view, and making it activates the view's
 * CViewAccessibility tracker. Refresh compares a new capture of the question screen with the last
 * announced one and sends Qt events for items that left, came or changed, then for focus. Each
 * slot gets one CCanvasItemAccessible, registered on first request and deleted with the tracker;
 * queries read a fresh Screen capture. A press becomes a synthetic mouse click, deferred while the
 * item has no rectangle.
 */
#include "shell/CViewAccessible.h"

#include "shell/CZelvikDoc.h"
#include "shell/CZelvikView.h"
#include "shell/ShellText.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

QRect ToQRect(const RECT& rc)
{
    // An empty or inverted rectangle gives a null QRect; otherwise the exclusive right and bottom
    // edges become QRect's inclusive corner, so left 10 and right 20 give width 10 ending at x 19.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return QRect();
    return QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1));
}

// A slot always holds the same kind of item.
QAccessible::Role RoleOfSlot(int slot)
{
    // The two buttons are push buttons, slots from the first choice up to the question button are
    // radio buttons, and any other slot is static text.
    if (slot == kSlotStartButton || slot == kSlotQuestionButton)
        return QAccessible::PushButton;
    if (slot >= kSlotFirstChoice && slot < kSlotQuestionButton)
        return QAccessible::RadioButton;
    return QAccessible::StaticText;
}

QAccessibleInterface* ViewAccessibleFactory(const QString& className, QObject* object)
{
    // Only the view's own class gets an interface here; for other objects nullptr leaves the
    // choice to the other factories.
    if (className != QLatin1String(CZelvikView::staticMetaObject.className()))
        return nullptr;
    auto* view = qobject_cast<CZelvikView*>(object);
    if (!view)
        return nullptr;
    return new CViewAccessible(view, view->Accessibility());
}

} // namespace

void InstallViewAccessibility()
{
    static const bool s_bInstalled = [] {
        QAccessible::installFactory(ViewAccessibleFactory);
        return true;
    }();
    (void)s_bInstalled;
}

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
    // Repeat calls return at once, so the baseline is captured a single time and later screens are
    // compared with what was last announced.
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
    // The interface is made and registered on the first request for a slot; later calls return the
    // same registered object through its id.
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
    // The capture goes into m_latest; after the swap m_announced holds it and m_latest the older
    // screen, which Announce receives as the before state.
    CAccessibleScreen::Capture(m_pView->GetDocument()->m_questionView, m_latest);
    if (m_latest != m_announced) {
        std::swap(m_announced, m_latest);
        Announce(m_latest, m_announced);
    }
    // A press deferred for lack of a rectangle is tried again after every refresh, against the
    // screen just announced.
    if (m_nPendingSlot >= 0)
        RunPendingPress();
}

void CViewAccessibility::Announce(const CAccessibleScreen& before, const CAccessibleScreen& after)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(m_pView);
    if (!view)
        return;
    // A differing screen, items that SameItems does not match, or a changed view name or
    // description count as a new screen, which makes focus be announced again even on an unchanged
    // focused slot.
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
    // The view carries the screen's name and description, so their changes are sent on the view's
    // interface rather than on an item's.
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
            // The event names only the flag that changed, not its new value, which a reader then
            // takes from state().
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
    // When the new screen has a focused item, it gets a Focus event if focus moved or the screen
    // is new, and nothing else about focus is sent.
    if (focusAfter >= 0) {
        if (focusAfter != focusBefore || newScreen)
            SendEvent(focusAfter, QAccessible::Focus);
        return;
    }
    // Otherwise an item that lost focus but is still present gets a focused state change, and on a
    // new screen the view itself takes the Focus event if it holds keyboard focus.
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
    // Sends the focus again for the last announced screen without capturing a new one; before
    // activation nothing is sent.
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
    // The item is checked against a fresh capture rather than the announced one, so a press on an
    // item that is gone, disabled or hidden does nothing.
    const CAccessibleScreen screen = Screen();
    const CCanvasItem* item = screen.Find(slot);
    if (!item || !item->IsPressable() || !item->bEnabled || !item->bShown)
        return;
    // An earlier deferred press is dropped, so only the latest request waits.
    m_nPendingSlot = -1;
    // An item without a laid-out rectangle can't be clicked yet, so its slot and name are kept for
    // RunPendingPress after the next refresh.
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
    // The slot is cleared before anything else, so a request whose item has gone is dropped, and a
    // press that defers again sets it anew instead of repeating the old one.
    const int slot = std::exchange(m_nPendingSlot, -1);
    const CCanvasItem* item = m_announced.Find(slot);
    // The name must still match and the item now have width, so a different item that has since
    // taken the same slot does not receive the press.
    if (item && item->strName == m_strPendingName && item->rc.right > item->rc.left)
        Press(slot);
}

// The pointer moves to the point, presses and releases there, as the player's mouse would.
void CViewAccessibility::ClickAt(int x, int y)
{
    const QPointF local(x, y);
    const QPointF global = m_pView->mapToGlobal(local);
    // The release's held buttons are NoButton because none is down after it, while the button that
    // changed is still the left one.
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pView, &move);
    QMouseEvent press(
        QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pView, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_pView, &release);
}

CViewAccessible::CViewAccessible(CZelvikView* view, std::weak_ptr<CViewAccessibility> accessibility)
    : QAccessibleWidget(view, QAccessible::Pane)
    , m_pAccessibility(std::move(accessibility))
{
    // Making this interface is what starts tracking, so announcements begin once Qt first asks for
    // the view.
    if (auto tracker = m_pAccessibility.lock())
        tracker->Activate();
}

QString CViewAccessible::text(QAccessible::Text t) const
{
    // The tracker is held weakly; once it is gone every query here answers empty, zero or null.
    auto tracker = m_pAccessibility.lock();
    if (!tracker)
        return QString();
    if (t == QAccessible::Name)
        return QtFromSjis(tracker->Screen().strName);
    if (t == QAccessible::Description)
        return QtFromSjis(tracker->Screen().strDescription);
    return QAccessibleWidget::text(t);
}

int CViewAccessible::childCount() const
{
    auto tracker = m_pAccessibility.lock();
    return tracker ? static_cast<int>(tracker->Screen().items.size()) : 0;
}

QAccessibleInterface* CViewAccessible::child(int index) const
{
    auto tracker = m_pAccessibility.lock();
    if (!tracker || index < 0)
        return nullptr;
    // Child order follows the capture's item order, so index and slot differ whenever earlier
    // slots are absent.
    const CAccessibleScreen screen = tracker->Screen();
    if (index >= static_cast<int>(screen.items.size()))
        return nullptr;
    return tracker->ItemInterface(screen.items[static_cast<size_t>(index)].nSlot);
}

int CViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto tracker = m_pAccessibility.lock();
    if (!tracker)
        return -1;
    const int slot = tracker->SlotOf(child);
    // The slot is found from the registered ids, then its position in the current capture; an item
    // not on the screen now gives -1.
    const CAccessibleScreen screen = tracker->Screen();
    for (size_t i = 0; i < screen.items.size(); ++i) {
        if (screen.items[i].nSlot == slot)
            return static_cast<int>(i);
    }
    return -1;
}

// The button is drawn over the choices, so it is found first.
QAccessibleInterface* CViewAccessible::childAt(int x, int y) const
{
    auto tracker = m_pAccessibility.lock();
    if (!tracker)
        return nullptr;
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    const CAccessibleScreen screen = tracker->Screen();
    for (auto it = screen.items.rbegin(); it != screen.items.rend(); ++it) {
        // Hidden items are skipped, so a point over one falls through to a shown item below it.
        if (it->bShown && PtInRect(&it->rc, POINT { point.x(), point.y() }))
            return tracker->ItemInterface(it->nSlot);
    }
    return nullptr;
}

QAccessibleInterface* CViewAccessible::focusChild() const
{
    auto tracker = m_pAccessibility.lock();
    if (tracker) {
        const int focus = tracker->Screen().FocusSlot();
        if (focus >= 0)
            return tracker->ItemInterface(focus);
    }
    return QAccessibleWidget::focusChild();
}

CCanvasItemAccessible::CCanvasItemAccessible(CViewAccessibility* accessibility, int slot)
    : m_pAccessibility(accessibility)
    , m_nSlot(slot)
{
}

// The object lives as long as the view; while its item is off the canvas it says so by its state.
bool CCanvasItemAccessible::isValid() const
{
    return true;
}

// No object of its own: Qt then finds it by its id alone.
QObject* CCanvasItemAccessible::object() const
{
    return nullptr;
}

QWindow* CCanvasItemAccessible::window() const
{
    return m_pAccessibility->View()->window()->windowHandle();
}

QAccessibleInterface* CCanvasItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_pAccessibility->View());
}

QAccessibleInterface* CCanvasItemAccessible::child(int) const
{
    return nullptr;
}

int CCanvasItemAccessible::childCount() const
{
    return 0;
}

int CCanvasItemAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QAccessibleInterface* CCanvasItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QString CCanvasItemAccessible::text(QAccessible::Text t) const
{
    // Only the name is answered, read from a fresh capture; an item not on the current screen has
    // an empty name.
    if (t != QAccessible::Name)
        return QString();
    const CAccessibleScreen screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
    return item ? QtFromSjis(item->strName) : QString();
}

void CCanvasItemAccessible::setText(QAccessible::Text, const QString&) { }

QRect CCanvasItemAccessible::rect() const
{
    const CAccessibleScreen screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
    const QRect rc = item ? ToQRect(item->rc) : QRect();
    // A null rect stays null instead of being moved to the view's screen position; any other is
    // shifted from view to global coordinates.
    if (rc.isNull())
        return rc;
    return rc.translated(m_pAccessibility->View()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role CCanvasItemAccessible::role() const
{
    return RoleOfSlot(m_nSlot);
}

QAccessible::State CCanvasItemAccessible::state() const
{
    QAccessible::State state;
    const CAccessibleScreen screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
    // An item absent from the current screen is reported invalid, invisible and offscreen all at
    // once.
    if (!item) {
        state.invalid = true;
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
    state.focusable = item->IsPressable() && item->bShown;
    state.focused = item->bFocused;
    state.checkable = item->kind == ECanvasItem::Choice;
    state.checked = item->bChecked;
    state.disabled = !item->bEnabled;
    state.invisible = !item->bShown;
    // Below the visible part of the view (a very long question pushes its choices there). An item
    // not laid out yet is drawn at the next pass.
    const QRect rc = ToQRect(item->rc);
    state.offscreen = !item->bShown || (!rc.isNull() && !rc.intersects(m_pAccessibility->View()->rect()));
    return state;
}

void* CCanvasItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList CCanvasItemAccessible::actionNames() const
{
    const CAccessibleScreen screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
    // An item that can't be pressed offers no action; a pressable one offers press even while
    // disabled or hidden, and Press then ignores it.
    if (!item || !item->IsPressable())
        return {};
    return { pressAction() };
}

void CCanvasItemAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        m_pAccessibility->Press(m_nSlot);
}

QStringList CCanvasItemAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}
