#pragma once

#include "platform/Sjis.h"

// The support-site address, written into the option file and the reports and opened by the About
// box. A build setting.
extern const CString g_strSupportSite;
// The maker's name, Shift-JIS.
extern const CString g_strMakerName;

// Whether `address` is an http or https address of printable ASCII with a host: nothing else is
// handed to the system to open as the support site.
bool IsWebAddress(const CString& address);
