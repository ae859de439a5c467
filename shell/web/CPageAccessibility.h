#pragma once

#include "app/CAccessibleScreen.h"
#include "app/CPendingPress.h"
#include "app/CScreenAnnouncer.h"

#include <vector>

class CWebGame;

// What the page's copy of the canvas for screen readers is built from: the shared announcer's
// published screen and the events it decides, after every pass and every input. A press from a
// reader does what the player's click on the same item does.
class CPageAccessibility {
public:
    explicit CPageAccessibility(CWebGame& game);

    // Publishes the test object's state if it changed; what a reader must be told, in order.
    // `focused`: the keyboard focus is on the canvas or on its copy.
    std::vector<CAccessEvent> Update(bool focused);
    const CAccessibleScreen& Screen() const { return m_announcer.Published(); }

    // An item of a screen the test object has left before its pass is pressed once that pass has
    // drawn it, and only if it is the same item.
    void Press(int slot);

private:
    void RunPendingPress();

    CWebGame& m_game;
    CScreenAnnouncer m_announcer;
    CPendingPress m_press;
};
