/*
 * Wraps a printer DC so the report is drawn with the same GDI calls as the screens, in a fixed
 * 360-dpi layout. The constructor sets up the mapping before the base class receives the printable
 * rectangle. The document calls then track whether a job is open. Any failure aborts the open job
 * and shows one message, after which StartDoc refuses new jobs.
 */
#include "shell/win32/CGdiPrinterDC.h"

#include "canvas/gdi/GdiCheck.h"
#include "platform/Services.h"
#include "platform/win32/Wide.h"

namespace {

// A printer of another resolution gets the layout at its physical size: one unit of the layout is
// one 360th of an inch on every printer. Returns the printable area in those units.
RECT PrepareLayout(HDC printer)
{
    const int dpiX = GetDeviceCaps(printer, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(printer, LOGPIXELSY);
    // Example: on a 600-dpi printer, 360 layout units map to 600 pixels, so 360 units still span
    // one inch. At exactly 360, or with no resolution reported, the one-to-one mapping stays.
    if (dpiX > 0 && dpiY > 0 && (dpiX != CGdiPrinterDC::kLayoutDpi || dpiY != CGdiPrinterDC::kLayoutDpi)) {
        SetMapMode(printer, MM_ANISOTROPIC);
        SetWindowExtEx(printer, CGdiPrinterDC::kLayoutDpi, CGdiPrinterDC::kLayoutDpi, nullptr);
        SetViewportExtEx(printer, dpiX, dpiY, nullptr);
    }
    POINT corner { GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES) };
    // Converted through the new mapping, the printable size comes out in layout units.
    DPtoLP(printer, &corner, 1);
    return RECT { 0, 0, corner.x, corner.y };
}

} // namespace

CGdiPrinterDC::CGdiPrinterDC(HDC printer)
    : CGdiDC(printer, PrepareLayout(printer))
    , m_hPrinter(printer)
{
}

CGdiPrinterDC::~CGdiPrinterDC()
{
    // A document that was never ended is dropped, not printed half-way.
    if (m_bInDocument)
        ::AbortDoc(m_hPrinter);
    ::SelectObject(m_hPrinter, GetStockObject(SYSTEM_FONT));
    // The stock font is put back first, so no font of the drawing is still selected when the DC is
    // deleted.
    CheckedDeleteDC(m_hPrinter, "the printer's context");
}

int CGdiPrinterDC::StartDoc(const CString& documentName)
{
    if (m_bInDocument || m_bFailed)
        return 0;
    const std::wstring name = WideFromSjis(documentName);
    DOCINFOW info {};
    info.cbSize = sizeof info;
    info.lpszDocName = name.c_str();
    const int job = ::StartDocW(m_hPrinter, &info);
    if (job <= 0) {
        Abandon();
        return job;
    }
    m_bInDocument = true;
    return job;
}

int CGdiPrinterDC::StartPage()
{
    if (!m_bInDocument)
        return 0;
    const int result = ::StartPage(m_hPrinter);
    if (result <= 0)
        Abandon();
    return result;
}

int CGdiPrinterDC::EndPage()
{
    if (!m_bInDocument)
        return 0;
    const int result = ::EndPage(m_hPrinter);
    if (result <= 0)
        Abandon();
    return result;
}

int CGdiPrinterDC::EndDoc()
{
    if (!m_bInDocument)
        return 0;
    // Cleared before EndDoc, so that Abandon on a failed EndDoc does not also call AbortDoc on a
    // document already ended.
    m_bInDocument = false;
    const int result = ::EndDoc(m_hPrinter);
    if (result <= 0)
        Abandon();
    return result;
}

void CGdiPrinterDC::Abandon()
{
    if (m_bInDocument) {
        ::AbortDoc(m_hPrinter);
        m_bInDocument = false;
    }
    if (m_bFailed)
        return;
    // The message is shown once per object, however many calls fail.
    m_bFailed = true;
    ShowMessage(ToSjis("印刷できませんでした。"));
}
