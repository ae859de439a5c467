/*
 * Exposes the game view to Qt accessibility. A factory, registered once, makes a CViewAccessible
 * for each CZelvikView. Every query locks the weak pointer to the view's CViewAccessibility and
 * answers from its published screen, or gives an empty answer once the view has released it. The
 * children are the screen's items in their order, and each one is looked up by slot through
 * ItemInterface and back through SlotOf.
 */
#include "shell/qt/CViewAccessible.h"

#include "shell/qt/CViewAccessibility.h"
#include "shell/qt/CZelvikView.h"
#include "shell/qt/ShellText.h"

namespace {

QAccessibleInterface* ViewAccessibleFactory(const QString& className, QObject* object)
{
    // Qt calls the factory for each class it needs an interface for, so any other class gets null
    // and is left to Qt's other factories.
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
    // The static's initialiser runs only once, so each view's constructor may call this and the
    // factory is still registered a single time.
    static const bool s_bInstalled = [] {
        QAccessible::installFactory(ViewAccessibleFactory);
        return true;
    }();
    (void)s_bInstalled;
}

CViewAccessible::CViewAccessible(CZelvikView* view, std::weak_ptr<CViewAccessibility> accessibility)
    // A client area, which readers do not name aloud: the screen's own name says where the player is.
    : QAccessibleWidget(view, QAccessible::Client)
    , m_pAccessibility(std::move(accessibility))
{
    // This object is built when a tool first asks for the view's interface, which is the moment
    // the tracker stops being idle.
    if (auto tracker = m_pAccessibility.lock())
        tracker->Activate();
}

QString CViewAccessible::text(QAccessible::Text t) const
{
    auto tracker = m_pAccessibility.lock();
    if (!tracker)
        return QString();
    if (t == QAccessible::Name)
        return QtFromSjis(tracker->Screen().strName);
    if (t == QAccessible::Description)
        return QtFromSjis(tracker->Description(-1));
    return QAccessibleWidget::text(t);
}

// One object has the focus: the view only while no item of the canvas holds it.
QAccessible::State CViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    auto tracker = m_pAccessibility.lock();
    // The base state marks the view focused whenever the widget has the keyboard focus, so it is
    // cleared while an item holds it.
    if (tracker && tracker->Screen().FocusSlot() >= 0)
        state.focused = false;
    return state;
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
    const CAccessibleScreen& screen = tracker->Screen();
    if (index >= static_cast<int>(screen.items.size()))
        return nullptr;
    // The index is a position in the current screen's item list, while the object comes from the
    // item's slot.
    return tracker->ItemInterface(screen.items[static_cast<size_t>(index)].nSlot);
}

int CViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto tracker = m_pAccessibility.lock();
    if (!tracker)
        return -1;
    const int slot = tracker->SlotOf(child);
    const CAccessibleScreen& screen = tracker->Screen();
    // An interface of no current item, or of another view, matches no slot here and gives -1.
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
    // Qt passes screen coordinates, and the items' rectangles are compared in the widget's own
    // coordinates.
    const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
    const CAccessibleScreen& screen = tracker->Screen();
    for (auto it = screen.items.rbegin(); it != screen.items.rend(); ++it) {
        if (it->bShown && PtInRect(&it->rc, POINT { point.x(), point.y() }))
            return tracker->ItemInterface(it->nSlot);
    }
    return nullptr;
}

QAccessibleInterface* CViewAccessible::focusChild() const
{
    auto tracker = m_pAccessibility.lock();
    // Only while the view itself holds the keyboard focus can an item inside it be the focused
    // child.
    if (tracker && widget()->hasFocus()) {
        const int focus = tracker->Screen().FocusSlot();
        if (focus >= 0)
            return tracker->ItemInterface(focus);
    }
    return QAccessibleWidget::focusChild();
}
