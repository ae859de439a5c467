#pragma once

#include "canvas/gdi/CGdiDC.h"

// The printer back end of the drawing contract on Windows: GDI on a printer's DC, so the printed
// report goes through the same calls as the screens. Its units are the printer's pixels at 360 dots
// per inch; a printer that does not print at 360 gets the layout scaled to the same physical size. A failed
// StartDoc, StartPage, EndPage or EndDoc tells the player once and abandons the job.
class CGdiPrinterDC : public CGdiDC {
public:
    // The resolution the printed report is laid out for.
    static constexpr int kLayoutDpi = 360;

    // Takes over the printer DC and deletes it at the end.
    explicit CGdiPrinterDC(HDC printer);
    ~CGdiPrinterDC() override;

    int StartDoc(const CString& documentName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;

    bool Failed() const { return m_bFailed; }

private:
    void Abandon();

    HDC m_hPrinter;
    bool m_bInDocument = false;
    bool m_bFailed = false;
};
