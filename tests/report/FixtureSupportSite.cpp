#include "content/Globals.h"

// The report fixtures name this address whatever the build's setting is; linked in place of the
// game's own.
const CString g_strSupportSite = "https://kanarie.example.jp/";
