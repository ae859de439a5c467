/*
 * Prints into memory, one grey byte per dot, on a page of fixed size. Drawing goes into the open
 * page. EndPage hands its bytes to the page's script, and EndDoc hands over a text layout of where
 * blocks and horizontal rules went. The calls must run as StartDoc, then StartPage and EndPage for
 * each page, then EndDoc. Drawing with no page open is dropped.
 */
#include "shell/web/CPagePrinter.h"

#include "canvas/raster/CRasterDC.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPaperWidthMm = 182.0;
constexpr double kPaperHeightMm = 257.0;

// clang-format off
EM_JS(void, PagePrintBegin, (), {
    const begin = Module['zelvikPrintBegin'];
    if (begin)
        begin();
});

EM_JS(void, PagePrintPage, (const unsigned char* grey, int width, int height), {
    const page = Module['zelvikPrintPage'];
    if (page)
        page(HEAPU8.subarray(grey, grey + width * height), width, height);
});

EM_JS(void, PagePrintEnd, (const char* layout, int resolution), {
    const end = Module['zelvikPrintEnd'];
    if (end)
        end(UTF8ToString(layout), resolution);
});
// clang-format on

std::uint8_t Grey(COLORREF colour)
{
    // A COLORREF is split into its channels so they can be weighted for the grey level.
    const unsigned r = GetRValue(colour);
    const unsigned g = GetGValue(colour);
    const unsigned b = GetBValue(colour);
    // Luma weights out of 1000, with 500 added so the result rounds to the nearest level. White
    // gives (255×1000+500)/1000 = 255. Pure red gives (255×299+500)/1000 = 76.
    return static_cast<std::uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
}

int Dots(double millimetres)
{
    // Rounded to the nearest dot. 182 mm × 360 / 25.4 = 2579.53, which gives 2580. 257 mm gives
    // 3642.52, which gives 3643. A page then holds about 9.4 million bytes.
    return static_cast<int>(std::lround(millimetres / kMillimetresPerInch * CPagePrinterDC::kResolution));
}

} // namespace

int CPagePrinterDC::PaperWidth()
{
    return Dots(kPaperWidthMm);
}

int CPagePrinterDC::PaperHeight()
{
    return Dots(kPaperHeightMm);
}

CPagePrinterDC::CPagePrinterDC()
    : m_nWidth(PaperWidth())
    , m_nHeight(PaperHeight())
{
}

CPagePrinterDC::~CPagePrinterDC() = default;

std::unique_ptr<CDC> CPagePrinterDC::CreateCompatibleDC()
{
    return std::make_unique<CRasterDC>();
}

CBitmap* CPagePrinterDC::SelectObject(CBitmap*)
{
    return nullptr;
}

bool CPagePrinterDC::BitBlt(int, int, int, int, CDC*, int, int, DWORD)
{
    return false;
}

COLORREF CPagePrinterDC::SetPixel(int x, int y, COLORREF colour)
{
    // When there is no open page or the dot lies outside the paper, the all-ones value is returned
    // and nothing is stored.
    if (!HasPage() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0xFFFFFFFF;
    const std::uint8_t grey = Grey(colour);
    At(x, y) = grey;
    // The colour returned is the grey that was actually stored, not the colour that was asked for.
    return RGB(grey, grey, grey);
}

COLORREF CPagePrinterDC::GetPixel(int x, int y) const
{
    if (!HasPage() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0xFFFFFFFF;
    const std::uint8_t grey
        = m_page[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
    return RGB(grey, grey, grey);
}

int CPagePrinterDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    // The rect is copied before the base call, because that call may change it.
    const RECT given = *rect;
    const int height = CDC::DrawText(text, rect, format);
    // Only text that is really drawn is recorded. A DT_CALCRECT measuring call and empty text add
    // nothing. The bottom is the top plus the height that was drawn, not the bottom of the given
    // rect.
    if (!(format & DT_CALCRECT) && !text.empty()) {
        // The page index is m_nPages - 1, so it counts from 0 for the page that is open.
        m_layout += "text " + std::to_string(m_nPages - 1) + " " + std::to_string(given.left) + " "
            + std::to_string(given.top) + " " + std::to_string(given.right) + " "
            + std::to_string(given.top + height) + "\n";
    }
    return height;
}

void CPagePrinterDC::LineTo(int x, int y)
{
    const POINT from = GetCurrentPosition();
    // Only horizontal segments of non-zero length are recorded as rules. The left and right ends
    // are put in order, so a line drawn leftwards is recorded the same way.
    if (from.y == y && from.x != x) {
        m_layout += "rule " + std::to_string(m_nPages - 1) + " " + std::to_string(std::min(from.x, x)) + " "
            + std::to_string(y) + " " + std::to_string(std::max(from.x, x)) + "\n";
    }
    CDC::LineTo(x, y);
}

int CPagePrinterDC::StartDoc(const CString&)
{
    // Starting a document clears the page count and layout of any earlier document.
    m_nPages = 0;
    m_layout.clear();
    PagePrintBegin();
    return 1;
}

int CPagePrinterDC::StartPage()
{
    // A page still open is ended first, so its dots are sent before they are replaced.
    if (HasPage())
        EndPage();
    // Every new page starts all white, 0xFF at each dot.
    m_page.assign(static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight), 0xFF);
    ++m_nPages;
    return 1;
}

int CPagePrinterDC::EndPage()
{
    // With no open page there is nothing to send, and 0 is returned.
    if (!HasPage())
        return 0;
    PagePrintPage(m_page.data(), m_nWidth, m_nHeight);
    // A page's dots are many: only the open page is kept.
    std::vector<std::uint8_t>().swap(m_page);
    return 1;
}

int CPagePrinterDC::EndDoc()
{
    if (HasPage())
        EndPage();
    // The layout starts with a header giving the resolution and the page count, followed by the
    // recorded lines.
    const std::string layout = "resolution " + std::to_string(kResolution) + "\npages "
        + std::to_string(m_nPages) + "\n" + m_layout;
    PagePrintEnd(layout.c_str(), kResolution);
    return 1;
}

RECT CPagePrinterDC::DrawableArea() const
{
    return RECT { 0, 0, m_nWidth, m_nHeight };
}

void CPagePrinterDC::FillSolid(const RECT& rect, COLORREF colour)
{
    if (!HasPage())
        return;
    const std::uint8_t grey = Grey(colour);
    // The rect is clipped to the paper, and a rect that lies wholly outside leaves the loops
    // empty.
    const int left = std::max<int>(rect.left, 0);
    const int right = std::min<int>(rect.right, m_nWidth);
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, m_nHeight); ++y) {
        for (int x = left; x < right; ++x)
            At(x, y) = grey;
    }
}

void CPagePrinterDC::DrawCoverage(
    int x, int y, int width, int height, const unsigned char* coverage, int pitch, COLORREF colour)
{
    if (!HasPage())
        return;
    const unsigned grey = Grey(colour);
    for (int row = 0; row < height; ++row) {
        const int py = y + row;
        // Rows and columns outside the paper are skipped, one by one. Coverage 0 is skipped as
        // well, so it leaves the dot unchanged.
        if (py < 0 || py >= m_nHeight)
            continue;
        for (int column = 0; column < width; ++column) {
            const int px = x + column;
            const unsigned c = coverage[static_cast<size_t>(row) * static_cast<size_t>(pitch)
                + static_cast<size_t>(column)];
            if (px < 0 || px >= m_nWidth || c == 0)
                continue;
            std::uint8_t& dot = At(px, py);
            // Blends linearly by coverage, rounded. For example, with coverage 128, a white dot
            // and black ink: (255×127 + 0 + 127)/255 = 127.
            dot = static_cast<std::uint8_t>((dot * (255 - c) + grey * c + 127) / 255);
        }
    }
}

CDC* CPagePrinterService::OpenDefaultPrinter()
{
    // Each call returns a new printer DC, sized to the paper.
    return new CPagePrinterDC();
}
