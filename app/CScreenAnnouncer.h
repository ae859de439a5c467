#pragma once

#include "app/CAccessibleScreen.h"

#include <vector>

class CQuestionView;

// What a bridge tells the platform's assistive tools after the screen changed.
enum class EAccessEvent {
    ItemCreated,
    ItemDestroyed,
    ItemNameChanged,
    ItemShown,
    ItemHidden,
    ItemEnabledChanged,
    ItemCheckedChanged,
    ViewNameChanged,
    ViewDescriptionChanged,
    // The focus moves to the item nSlot, or to the view itself when nSlot is -1.
    Focus,
    // strText is said on the object that has the focus (nSlot, or the view when -1).
    Announce,
};

struct CAccessEvent {
    EAccessEvent type = EAccessEvent::Focus;
    int nSlot = -1;
    CString strText;

    bool operator==(const CAccessEvent&) const = default;
};

// Decides what every edition's accessibility bridge publishes: it compares the test object's state
// with the screen it published last and turns the differences into events, each once, and into
// the sentences a listener needs where a state change alone says nothing (an answer given with
// Enter, the button appearing, the end of a test). A screen is published only once the pass that
// draws it has laid it out, so no item is ever shown to a reader without its place.
class CScreenAnnouncer {
public:
    // Starts from the test object's state as it stands; nothing before it is announced.
    void Activate(const CQuestionView& view);
    bool IsActive() const { return m_bActive; }

    // The screen as last published: what a reader is shown.
    const CAccessibleScreen& Published() const { return m_published; }

    // Publishes the test object's state if it changed and returns what a reader must be told, in
    // order. The view takes the focus only while it has the keyboard focus (`viewFocused`).
    std::vector<CAccessEvent> Update(const CQuestionView& view, bool viewFocused);

    // Whether the screen on show has been laid out by a pass, so its items stand where they are drawn.
    static bool IsLaidOut(const CQuestionView& view);

    // The focus once more, after the view itself took the keyboard focus.
    CAccessEvent FocusEvent() const;

    // What a listener hears when a test has ended and its reports were made.
    static CString EndOfTestText(const CQuestionView& view);

private:
    void Compare(const CAccessibleScreen& before, const CAccessibleScreen& after, bool viewFocused,
        std::vector<CAccessEvent>& events);

    bool m_bActive = false;
    // The question's button has been announced since it last appeared; a key on it makes it wait
    // for the next pass, which is no new appearance.
    bool m_bButtonAnnounced = false;
    CAccessibleScreen m_published;
    CAccessibleScreen m_latest;
};
