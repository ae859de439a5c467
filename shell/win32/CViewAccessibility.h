#pragma once

#include "app/CAccessibleScreen.h"
#include "app/CPendingPress.h"
#include "app/CScreenAnnouncer.h"
#include "platform/win32/Windows.h"

class CAccessibleView;
class CZelvikView;

// Publishes the canvas to screen readers through Active Accessibility. It stays idle until a client
// first asks the view for its client object; from then on it hands the test object's state to the
// shared announcer after every pass and every input and sends what the announcer decides as
// WinEvents. The canvas items are simple elements of the view's one object, each with a child id of
// its own slot, so a reader keeps "the second choice" from question to question.
class CViewAccessibility {
public:
    explicit CViewAccessibility(CZelvikView* view);
    // Cuts every client off the object: the window is going.
    ~CViewAccessibility();
    CViewAccessibility(const CViewAccessibility&) = delete;
    CViewAccessibility& operator=(const CViewAccessibility&) = delete;

    // The answer to WM_GETOBJECT: the object for OBJID_CLIENT, or 0 (the system answers the rest).
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    // Runs after every pass and every input; costs one comparison when nothing changed.
    void Refresh();
    // Points the reader at the focused item once the view itself has taken the keyboard focus.
    void AnnounceFocus();

    CZelvikView* View() const { return m_pView; }
    HWND Window() const;
    bool HasKeyboardFocus() const;
    // The screen as published to readers (as the test object stands now, before a client came).
    const CAccessibleScreen& Screen() const;
    // Whether the game takes no input now: a modal dialog or message box disables the main window.
    bool IsBlockedByModal() const;

    // Does what a left click on the item does, through the view's own mouse handling. An item of a
    // screen the test object has left before its pass is pressed once that pass has drawn it, if it
    // is the same item. S_OK when the press is made or waits for its pass.
    HRESULT Press(int slot);

    // Child ids: CHILDID_SELF is the view; a canvas item is its slot plus one.
    static LONG ChildIdOf(int slot) { return slot + 1; }
    static int SlotOfChildId(LONG childId) { return static_cast<int>(childId) - 1; }

private:
    void Send(const CAccessEvent& event);
    void Notify(DWORD event, int slot) const;
    void RunPendingPress();
    void ClickAt(POINT canvasPoint);

    CZelvikView* m_pView;
    CScreenAnnouncer m_announcer;
    mutable CAccessibleScreen m_live;
    // Made on the first request and kept, so a client gets the same object every time.
    CAccessibleView* m_pObject = nullptr;
    CPendingPress m_press;
};
