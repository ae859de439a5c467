#pragma once

#include "platform/Services.h"
#include "platform/win32/Windows.h"

#include <string>

// Opens the reports and the support site through the shell's "open" verb, maximised, without
// waiting. A text file opens in Notepad, whatever program its extension is registered to.
class CWinLauncher : public ILauncher {
public:
    void SetOwner(HWND owner) { m_hOwner = owner; }
    void Open(const std::string& target, const std::string& failureMessageSjis) override;

    // What the shell is asked to open, and with which parameters.
    struct CLaunch {
        std::wstring file;
        std::wstring parameters;
    };
    static CLaunch LaunchFor(const std::string& target);

private:
    HWND m_hOwner = nullptr;
};
