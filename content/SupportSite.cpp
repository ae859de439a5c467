#include "content/Globals.h"

// The build setting alone, so that nothing in the player's environment changes what the About box
// opens. A file of its own: a test program links its own address in its place.
const CString g_strSupportSite = ZELVIK_SUPPORT_SITE;
