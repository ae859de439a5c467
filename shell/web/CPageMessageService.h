#pragma once

#include "platform/Services.h"

// Message boxes as the page's <dialog>. The page cannot block a pass, so the box opens after it and
// the page holds back the timer and the game's input until the player closes it.
class CPageMessageService : public IMessageService {
public:
    void ShowMessage(const std::string& textSjis, MessageIcon icon) override;
};
