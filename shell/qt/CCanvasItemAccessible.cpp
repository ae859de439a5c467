#include "shell/qt/CCanvasItemAccessible.h"

#include "shell/qt/CViewAccessibility.h"
#include "shell/qt/CZelvikView.h"
#include "shell/qt/ShellText.h"

#include <QWindow>

namespace {

QRect ToQRect(const RECT& rc)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return QRect();
    return QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1));
}

// A slot always holds the same kind of item.
QAccessible::Role RoleOfSlot(int slot)
{
    if (slot == kSlotStartButton || slot == kSlotQuestionButton)
        return QAccessible::PushButton;
    if (slot == kSlotHeading)
        return QAccessible::Heading;
    if (slot >= kSlotFirstChoice && slot < kSlotQuestionButton)
        return QAccessible::RadioButton;
    return QAccessible::StaticText;
}

} // namespace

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
    if (t == QAccessible::Description)
        return QtFromSjis(m_pAccessibility->Description(m_nSlot));
    if (t != QAccessible::Name)
        return QString();
    const CAccessibleScreen& screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
    return item ? QtFromSjis(item->strName) : QString();
}

void CCanvasItemAccessible::setText(QAccessible::Text, const QString&) { }

QRect CCanvasItemAccessible::rect() const
{
    const CAccessibleScreen& screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
    const QPoint origin = m_pAccessibility->View()->mapToGlobal(QPoint(0, 0));
    const QRect rc = item ? ToQRect(item->rc) : QRect();
    // Never empty: the bridge offers a position only for an object that has a size when a reader first
    // asks, and keeps that answer. An item off the screen stands at the view's corner.
    if (rc.isNull())
        return QRect(origin, QSize(1, 1));
    return rc.translated(origin);
}

QAccessible::Role CCanvasItemAccessible::role() const
{
    return RoleOfSlot(m_nSlot);
}

QAccessible::State CCanvasItemAccessible::state() const
{
    QAccessible::State state;
    const CAccessibleScreen& screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
    if (!item) {
        state.invalid = true;
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
    state.focusable = item->IsPressable() && item->bShown;
    state.focused = item->bFocused && m_pAccessibility->View()->hasFocus();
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
    const CAccessibleScreen& screen = m_pAccessibility->Screen();
    const CCanvasItem* item = screen.Find(m_nSlot);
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
