#pragma once

#include "app/CAccessibleScreen.h"
#include "app/CPendingPress.h"
#include "app/CScreenAnnouncer.h"

#include <QAccessible>
#include <array>

class CZelvikView;

// Publishes the canvas to assistive tools through Qt's accessibility. It stays idle until a tool
// first asks for the view's accessible object; from then on it hands the test object's state to the
// shared announcer after every pass and every input and sends what the announcer decides.
class CViewAccessibility {
public:
    explicit CViewAccessibility(CZelvikView* view);
    ~CViewAccessibility();
    CViewAccessibility(const CViewAccessibility&) = delete;
    CViewAccessibility& operator=(const CViewAccessibility&) = delete;

    void Activate();
    void Refresh();
    // Points the reader at the focused object again, after the view itself took the keyboard focus.
    void AnnounceFocus();

    CZelvikView* View() const { return m_pView; }
    // The screen as published to readers (as the test object stands now, before activation).
    const CAccessibleScreen& Screen() const;
    // The description of the item in `slot`, or of the view for -1.
    CString Description(int slot) const;
    // The accessible object of a slot; one object per slot for the life of the view.
    QAccessibleInterface* ItemInterface(int slot);
    int SlotOf(const QAccessibleInterface* item) const;
    // Does what a left click on the item does, through the view's own mouse handling. An item of a
    // screen the test object has left before its pass is pressed once that pass has drawn it, if it
    // is the same item.
    void Press(int slot);

private:
    void Send(const CAccessEvent& event);
    void SendState(int slot, QAccessible::State changed);
    void SendEvent(int slot, QAccessible::Event type);
    void ClickAt(int x, int y);
    void RunPendingPress();

    CZelvikView* m_pView;
    CScreenAnnouncer m_announcer;
    mutable CAccessibleScreen m_live;
    std::array<QAccessible::Id, kSlotCount> m_ids {};
    CPendingPress m_press;
    // Sentences take turns over a few notifications: a reader reads one's text when it comes to the
    // event, and a second sentence on the same object would have replaced the first by then.
    std::array<QAccessible::Id, 4> m_announcementIds {};
    size_t m_nNextAnnouncement = 0;
};
