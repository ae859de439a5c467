#pragma once

#include <QAccessibleWidget>
#include <memory>

class CViewAccessibility;
class CZelvikView;

// The view: a panel named after the screen, whose children are the things drawn on the canvas.
class CViewAccessible : public QAccessibleWidget {
public:
    CViewAccessible(CZelvikView* view, std::weak_ptr<CViewAccessibility> accessibility);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    std::weak_ptr<CViewAccessibility> m_pAccessibility;
};

// Lets Qt make a CViewAccessible for every view; safe to call more than once.
void InstallViewAccessibility();
