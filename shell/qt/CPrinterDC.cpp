#include "shell/qt/CPrinterDC.h"

#include "canvas/raster/CRasterDC.h"
#include "platform/Services.h"
#include "platform/Sjis.h"
#include "shell/qt/ShellText.h"

#include <QPaintEngine>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cups/cups.h>

namespace {

QColor QtColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A printer paints on white paper. Where the paint engine has no raster operations, a copy that ORs
// or ANDs is drawn with the colour that would leave the paper unchanged made transparent, which
// gives the same page for the usual mask-then-image pair.
QImage WithTransparent(const QImage& source, QRgb neutral)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0x00FFFFFF) == (neutral & 0x00FFFFFF))
                row[x] = 0;
        }
    }
    return image;
}

} // namespace

CPrinterDC::CPrinterDC(std::unique_ptr<QPrinter> printer)
    : m_pPrinter(std::move(printer))
{
}

CPrinterDC::~CPrinterDC()
{
    // A document that was never ended is dropped, not printed half-way.
    if (m_painter.isActive()) {
        m_pPrinter->abort();
        m_painter.end();
    }
}

std::unique_ptr<CDC> CPrinterDC::CreateCompatibleDC()
{
    return std::make_unique<CRasterDC>();
}

CBitmap* CPrinterDC::SelectObject(CBitmap*)
{
    return nullptr;
}

bool CPrinterDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop)
{
    const auto* memory = dynamic_cast<const CRasterDC*>(source);
    if (!m_painter.isActive() || !memory || !memory->Bitmap() || memory->Bitmap()->IsNull())
        return false;
    if (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND)
        return false;
    const CBitmap& bitmap = *memory->Bitmap();
    const QImage pixels(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
        bitmap.Width() * 4, QImage::Format_RGB32);
    // Only the part of the source inside its bitmap is copied, to the matching place.
    const QRect wanted(sx, sy, width, height);
    const QRect from = wanted.intersected(pixels.rect());
    if (from.isEmpty())
        return true;
    const QPoint to(x + from.x() - sx, y + from.y() - sy);
    const QImage part = pixels.copy(from);

    const bool rasterOps = m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (rop == SRCCOPY) {
        m_painter.drawImage(to, part);
    } else if (rasterOps) {
        m_painter.setCompositionMode(rop == SRCPAINT ? QPainter::RasterOp_SourceOrDestination
                                                     : QPainter::RasterOp_SourceAndDestination);
        m_painter.drawImage(to, part);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        m_painter.drawImage(to, WithTransparent(part, rop == SRCPAINT ? qRgb(0, 0, 0) : qRgb(255, 255, 255)));
    }
    return true;
}

COLORREF CPrinterDC::SetPixel(int x, int y, COLORREF colour)
{
    FillSolid(RECT { x, y, x + 1, y + 1 }, colour);
    return colour;
}

COLORREF CPrinterDC::GetPixel(int, int) const
{
    return 0xFFFFFFFF;
}

void CPrinterDC::LineTo(int x, int y)
{
    const POINT from = GetCurrentPosition();
    m_ptCurrent = POINT { x, y };
    if (!m_painter.isActive() || (from.x == x && from.y == y))
        return;
    // One stroke of the thinnest pen the printer has: a device pixel, as on screen, and a stroke
    // rather than a filled sliver, so no renderer drops it. The end point is not drawn: the line
    // stops one step before it along its longer axis, through pixel centres.
    const double dx = x - from.x;
    const double dy = y - from.y;
    const double steps = std::max(std::abs(dx), std::abs(dy));
    const QPointF start(from.x + 0.5, from.y + 0.5);
    const QPointF last(x + 0.5 - dx / steps, y + 0.5 - dy / steps);
    QPen pen(QtColour(m_pPen ? m_pPen->Colour() : RGB(0, 0, 0)));
    pen.setWidth(0);
    pen.setCosmetic(true);
    m_painter.setPen(pen);
    if (start == last)
        m_painter.drawPoint(start);
    else
        m_painter.drawLine(QLineF(start, last));
}

int CPrinterDC::StartDoc(const CString& documentName)
{
    if (m_painter.isActive())
        return 0;
    m_pPrinter->setDocName(QtFromSjis(documentName));
    m_glyphs.clear();
    m_nPagesStarted = 0;
    // begin() opens the first page; StartPage only starts the ones after it.
    if (!m_painter.begin(m_pPrinter.get())) {
        ReportFailure("印刷できませんでした。");
        return 0;
    }
    return 1;
}

int CPrinterDC::StartPage()
{
    if (!m_painter.isActive())
        return 0;
    if (m_nPagesStarted > 0 && !m_pPrinter->newPage()) {
        ReportFailure("印刷できませんでした。");
        return 0;
    }
    ++m_nPagesStarted;
    return 1;
}

int CPrinterDC::EndPage()
{
    return m_painter.isActive() ? 1 : 0;
}

int CPrinterDC::EndDoc()
{
    if (!m_painter.isActive())
        return 0;
    m_painter.end();
    m_glyphs.clear();
    // Qt hands the job to the spooler as the painter ends and ignores the answer; a queue that
    // refuses jobs would otherwise lose the printout without a word.
    if (m_pPrinter->outputFormat() == QPrinter::NativeFormat
        && cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST) {
        ReportFailure("印刷できませんでした。プリンタが印刷を受け付けていません。");
        return 0;
    }
    return 1;
}

void CPrinterDC::ReportFailure(const char* messageUtf8)
{
    if (m_bFailureShown)
        return;
    m_bFailureShown = true;
    ShowMessage(ToSjis(messageUtf8));
}

void CPrinterDC::FillSolid(const RECT& rect, COLORREF colour)
{
    if (!m_painter.isActive() || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    m_painter.fillRect(
        QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), QtColour(colour));
}

void CPrinterDC::DrawCoverage(
    int x, int y, int width, int height, const unsigned char* coverage, int pitch, COLORREF colour)
{
    if (!m_painter.isActive() || width <= 0 || height <= 0)
        return;
    m_painter.drawImage(QPoint(x, y), GlyphImage(width, height, coverage, pitch, colour));
}

const QImage& CPrinterDC::GlyphImage(
    int width, int height, const unsigned char* coverage, int pitch, COLORREF colour)
{
    const auto sameCoverage = [&](const CGlyphImage& g) {
        for (int row = 0; row < height; ++row) {
            if (std::memcmp(
                    g.bytes.data() + size_t(row) * size_t(width), coverage + row * pitch, size_t(width))
                != 0)
                return false;
        }
        return true;
    };
    std::vector<CGlyphImage>& candidates = m_glyphs[coverage];
    for (const CGlyphImage& g : candidates) {
        if (g.width == width && g.height == height && g.colour == colour && sameCoverage(g))
            return g.image;
    }

    CGlyphImage glyph { width, height, colour, {},
        QImage(width, height, QImage::Format_ARGB32_Premultiplied) };
    glyph.bytes.resize(size_t(width) * size_t(height));
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    for (int row = 0; row < height; ++row) {
        const unsigned char* src = coverage + row * pitch;
        std::memcpy(glyph.bytes.data() + size_t(row) * size_t(width), src, size_t(width));
        auto* dst = reinterpret_cast<QRgb*>(glyph.image.scanLine(row));
        for (int col = 0; col < width; ++col) {
            const int a = src[col];
            dst[col] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
    candidates.push_back(std::move(glyph));
    return candidates.back().image;
}
