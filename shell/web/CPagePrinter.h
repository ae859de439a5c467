#pragma once

#include "canvas/CDC.h"
#include "platform/Services.h"

#include <cstdint>
#include <string>
#include <vector>

// The printed report for the browser's print dialog: each page is drawn in grey levels at the
// printer's resolution on JIS B5 paper, from the paper's corner (the page prints without margins),
// and handed to the page when it ends. The page shows the pages at their physical size in its
// print-only view and opens the print dialog once the document ends.
class CPagePrinterDC : public CDC {
public:
    static constexpr int kResolution = 360; // dots per inch
    static int PaperWidth(); // JIS B5, 182 x 257 mm, in dots
    static int PaperHeight();

    CPagePrinterDC();
    ~CPagePrinterDC() override;

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    // The report draws no bitmaps.
    CBitmap* SelectObject(CBitmap* bitmap) override;
    using CDC::SelectObject;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    COLORREF GetPixel(int x, int y) const override;

    int DrawText(const CString& text, RECT* rect, UINT format) override;
    void LineTo(int x, int y) override;

    int StartDoc(const CString& documentName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;

    // Where each block and rule went, one per line ("text PAGE L T R B", "rule PAGE X0 Y X1"), as the
    // print checks read a layout.
    const std::string& Layout() const { return m_layout; }

protected:
    RECT DrawableArea() const override;
    void FillSolid(const RECT& rect, COLORREF colour) override;
    void DrawCoverage(int x, int y, int width, int height, const unsigned char* coverage, int pitch,
        COLORREF colour) override;

private:
    bool HasPage() const { return !m_page.empty(); }
    std::uint8_t& At(int x, int y)
    {
        return m_page[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
    }

    int m_nWidth;
    int m_nHeight;
    int m_nPages = 0;
    std::vector<std::uint8_t> m_page; // one grey level per dot while a page is open
    std::string m_layout;
};

class CPagePrinterService : public IPrinterService {
public:
    CDC* OpenDefaultPrinter() override;
};
