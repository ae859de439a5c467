#pragma once

#include "platform/Sjis.h"

// The support-site address, written into the option file and the reports and opened by the About
// box. A build setting that the environment variable ZELVIK_SUPPORT_SITE overrides at run time.
extern const CString g_strSupportSite;
// The maker's name, Shift-JIS.
extern const CString g_strMakerName;
