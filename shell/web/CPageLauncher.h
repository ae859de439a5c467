#pragma once

#include "platform/Services.h"

// Opens a report file or an address in a new tab of the browser. The page reads the file from the
// player's folder and shows it as it is; the launch must run within the player's click, or the
// browser refuses the tab and the page shows the failure message with a link instead.
class CPageLauncher : public ILauncher {
public:
    void Open(const std::string& target, const std::string& failureMessageSjis) override;
};
