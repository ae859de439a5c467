#pragma once

#include "shell/CAccessibleScreen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <array>
#include <memory>

class CZelvikView;

// Publishes the canvas to assistive tools. It stays idle until a tool first asks for the view's
// accessible object; from then on it compares the screen after every pass and every input with the
// screen it last announced and announces only the differences, each once.
class CViewAccessibility {
public:
    explicit CViewAccessibility(CZelvikView* view);
    ~CViewAccessibility();
    CViewAccessibility(const CViewAccessibility&) = delete;
    CViewAccessibility& operator=(const CViewAccessibility&) = delete;

    void Activate();
    bool IsActive() const { return m_bActive; }
    void Refresh();
    // Points the reader at the focused item again, after the view itself took the keyboard focus.
    void AnnounceFocus();

    CZelvikView* View() const { return m_pView; }
    // The screen as the test object stands now.
    CAccessibleScreen Screen() const;
    // The accessible object of a slot; one object per slot for the life of the view.
    QAccessibleInterface* ItemInterface(int slot);
    int SlotOf(const QAccessibleInterface* item) const;
    // Does what a left click on the item does, through the view's own mouse handling. A choice of a
    // screen that has not been drawn yet is pressed once the next pass has laid it out.
    void Press(int slot);

private:
    void Announce(const CAccessibleScreen& before, const CAccessibleScreen& after);
    void AnnounceItems(const CAccessibleScreen& before, const CAccessibleScreen& after);
    void AnnounceFocus(const CAccessibleScreen& before, const CAccessibleScreen& after, bool newScreen);
    void SendState(int slot, QAccessible::State changed);
    void SendEvent(int slot, QAccessible::Event type);
    void ClickAt(int x, int y);
    void RunPendingPress();

    CZelvikView* m_pView;
    bool m_bActive = false;
    CAccessibleScreen m_announced;
    CAccessibleScreen m_latest;
    std::array<QAccessible::Id, kSlotCount> m_ids {};
    int m_nPendingSlot = -1;
    CString m_strPendingName;
};

// The view: a panel named after the screen, whose children are the things drawn on the canvas.
class CViewAccessible : public QAccessibleWidget {
public:
    CViewAccessible(CZelvikView* view, std::weak_ptr<CViewAccessibility> accessibility);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    std::weak_ptr<CViewAccessibility> m_pAccessibility;
};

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

// Lets Qt make a CViewAccessible for every view; safe to call more than once.
void InstallViewAccessibility();
