#pragma once

#include <memory>
#include <string>

class CDC;

// The icon a message box shows.
enum class MessageIcon {
    Error,
    Exclamation,
    Information,
};

// Shows a modal message box with the caption "カナリエ" and one OK button. Texts are Shift-JIS.
class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual void ShowMessage(const std::string& textSjis, MessageIcon icon) = 0;
};

// Opens a file or an address with the desktop's default program without waiting for it. `target` is
// an address or a file-system path in the file system's own bytes (not a Shift-JIS text). When the
// program cannot be started, the launcher shows `failureMessageSjis` (possibly after the call has
// returned, since the launch runs on its own).
class ILauncher {
public:
    virtual ~ILauncher() = default;
    virtual void Open(const std::string& target, const std::string& failureMessageSjis) = 0;
};

// Opens a drawing context on the system's default printer, or returns null when there is none
// (after telling the player so).
// The caller owns the returned context and deletes it (it is a complete type where it is used).
class IPrinterService {
public:
    virtual ~IPrinterService() = default;
    virtual CDC* OpenDefaultPrinter() = 0;
};

// The services the core calls out through. The shell installs the real ones at start-up; tests
// install recording fakes. Until then, messages go to standard error and nothing is launched or
// printed.
struct CServices {
    IMessageService* pMessages = nullptr;
    ILauncher* pLauncher = nullptr;
    IPrinterService* pPrinter = nullptr;
};

CServices& Services();
void SetServices(const CServices& services);

// Shortcuts through the installed services.
void ShowMessage(const std::string& textSjis, MessageIcon icon = MessageIcon::Exclamation);
void LaunchDefault(const std::string& target, const std::string& failureMessageSjis);
CDC* OpenDefaultPrinter();
