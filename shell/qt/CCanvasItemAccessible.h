#pragma once

#include <QAccessible>

class CViewAccessibility;

// One thing drawn on the canvas: a text, a choice or the button. It has no object of its own and
// reads everything from the screen as it stands when asked.
class CCanvasItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CCanvasItemAccessible(CViewAccessibility* accessibility, int slot);

    int Slot() const { return m_nSlot; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    CViewAccessibility* m_pAccessibility;
    int m_nSlot;
};
