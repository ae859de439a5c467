#pragma once

#include "canvas/CDC.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <unordered_map>
#include <vector>

// The printer back end of the drawing contract: a QPainter on a QPrinter, in the printer's device
// pixels. Text comes through the canvas's own glyph rendering, so what is measured is what prints.
class CPrinterDC : public CDC {
public:
    explicit CPrinterDC(std::unique_ptr<QPrinter> printer);
    ~CPrinterDC() override;

    std::unique_ptr<CDC> CreateCompatibleDC() override;
    // A printer holds no bitmap; it draws bitmaps only by block copies from memory contexts.
    CBitmap* SelectObject(CBitmap* bitmap) override;
    using CDC::SelectObject;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) override;
    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    COLORREF GetPixel(int x, int y) const override;
    void LineTo(int x, int y) override;

    int StartDoc(const CString& documentName) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;

    QPrinter* Printer() const { return m_pPrinter.get(); }

protected:
    void FillSolid(const RECT& rect, COLORREF colour) override;
    void DrawCoverage(int x, int y, int width, int height, const unsigned char* coverage, int pitch,
        COLORREF colour) override;

private:
    // One glyph image per distinct coverage and colour: the PDF the spooler receives then holds
    // each glyph once however often it is drawn.
    struct CGlyphImage {
        int width;
        int height;
        COLORREF colour;
        std::vector<unsigned char> bytes; // the coverage as it was, in case the font's cache moved on
        QImage image;
    };
    const QImage& GlyphImage(
        int width, int height, const unsigned char* coverage, int pitch, COLORREF colour);
    // Shows the first failure of the job only.
    void ReportFailure(const char* messageUtf8);

    std::unique_ptr<QPrinter> m_pPrinter;
    QPainter m_painter;
    int m_nPagesStarted = 0;
    bool m_bFailureShown = false;
    std::unordered_map<const unsigned char*, std::vector<CGlyphImage>> m_glyphs;
};
