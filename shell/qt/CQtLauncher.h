#pragma once

#include "platform/Services.h"

#include <QString>

// Opens files and addresses with the desktop's default program (xdg-open, or the program the
// environment variable ZELVIK_OPENER names). The game never waits for it: the failure message
// appears when the opener cannot start or reports failure through its exit code.
class CQtLauncher : public ILauncher {
public:
    void Open(const std::string& target, const std::string& failureMessageSjis) override;

    static QString OpenerProgram();
    // An address stays as it is; a file name becomes absolute, since the opener runs elsewhere.
    static QString OpenerArgument(const std::string& target);
};
