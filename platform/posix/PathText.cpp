#include "platform/PathText.h"

#include "platform/posix/Icu.h"

// Linux file names are UTF-8 by convention, the encoding Qt reads them in as well.
CString PathForMessage(const std::string& path)
{
    if (path.empty())
        return {};
    CIcuConversion conversion(OpenConverter("windows-31j"), OpenConverter("UTF-8"));
    if (!conversion.IsOpen())
        return {};
    // Fallbacks keep look-alikes such as the wave dash readable. A byte that is not UTF-8 decodes
    // to U+FFFD, which the code page lacks as well, so it too becomes the geta mark.
    ucnv_setFallback(conversion.Target(), true);
    static const UChar kGeta[] = { 0x3013 };
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstString(conversion.Target(), kGeta, 1, &status);
    CString out;
    conversion.Convert(out, path);
    return out;
}
