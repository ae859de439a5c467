#pragma once

#include "platform/Services.h"
#include "platform/win32/Windows.h"

// Message boxes with the caption "カナリエ", owned by the window the player is looking at: an open
// dialog of the game, otherwise the main window, which stays disabled while the box is open.
class CWinMessageService : public IMessageService {
public:
    void SetOwner(HWND owner) { m_hOwner = owner; }
    void ShowMessage(const std::string& textSjis, MessageIcon icon) override;

    // The style of the box: one OK button and the icon.
    static UINT BoxType(MessageIcon icon);

private:
    HWND m_hOwner = nullptr;
};
