#include "content/Globals.h"

#include <cstdlib>

namespace {

CString SupportSite()
{
    if (const char* site = std::getenv("ZELVIK_SUPPORT_SITE"); site && *site)
        return site;
    return ZELVIK_SUPPORT_SITE;
}

} // namespace

// Constructed in this order, the support site first.
const CString g_strSupportSite = SupportSite();
const CString g_strMakerName = ToSjis("ぽるみね");
