#pragma once

#include "app/CAccessibleScreen.h"

#include <QAccessible>
#include <array>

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
