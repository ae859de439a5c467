#pragma once

#include "platform/Sjis.h"

// The About box's support-site button: opens `address` with the default program, or, when it is no
// http or https address, tells the player that the browser could not be started and opens nothing.
void OpenSupportSite(const CString& address);
