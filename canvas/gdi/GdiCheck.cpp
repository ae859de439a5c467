/*
 * Wraps GDI's DeleteObject and DeleteDC so that a refused deletion is reported as an object-rules
 * breach, naming the call, handle, description and system error code.
 */
#include "canvas/gdi/GdiCheck.h"

#include "canvas/ObjectRules.h"

#include <sstream>

namespace {

void Refused(const char* call, const void* handle, const char* what)
{
    std::ostringstream text;
    text << call << " refused to delete " << what << ' ' << handle << " (error " << GetLastError() << ')';
    ObjectRules::ReportBreach(text.str());
}

} // namespace

void CheckedDeleteObject(HGDIOBJ object, const char* what)
{
    // A null handle is passed over without a call or a report.
    if (object && !DeleteObject(object))
        Refused("DeleteObject", object, what);
}

void CheckedDeleteDC(HDC dc, const char* what)
{
    if (dc && !DeleteDC(dc))
        Refused("DeleteDC", dc, what);
}
