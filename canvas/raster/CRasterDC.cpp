#include "canvas/raster/CRasterDC.h"

#include "canvas/RectMath.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

RECT ClipToBitmap(const RECT& rc, const CBitmap& bitmap)
{
    return Intersection(rc, RECT { 0, 0, bitmap.Width(), bitmap.Height() });
}

void CombineRow(std::uint32_t* dst, const std::uint32_t* src, int count, DWORD rop)
{
    switch (rop) {
    case SRCCOPY:
        std::memmove(dst, src, size_t(count) * sizeof(std::uint32_t));
        break;
    case SRCPAINT:
        for (int i = 0; i < count; ++i)
            dst[i] |= src[i];
        break;
    case SRCAND:
        for (int i = 0; i < count; ++i)
            dst[i] &= src[i];
        break;
    }
}

// Two 8-bit channels 16 bits apart, each a weighted sum below 65536, divided by 255 and rounded.
std::uint32_t DivideLanesBy255(std::uint32_t lanes)
{
    lanes += 0x00800080;
    return ((lanes + ((lanes >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// `over` laid on `under` with coverage `alpha` (0 to 255), red and blue in one step, green in another.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t alpha)
{
    const std::uint32_t rest = 255 - alpha;
    const std::uint32_t redBlue = DivideLanesBy255((under & 0x00FF00FF) * rest + (over & 0x00FF00FF) * alpha);
    const std::uint32_t green = DivideLanesBy255(((under >> 8) & 0xFF) * rest + ((over >> 8) & 0xFF) * alpha);
    return redBlue | (green << 8);
}

} // namespace

std::unique_ptr<CDC> CRasterDC::CreateCompatibleDC()
{
    return std::make_unique<CRasterDC>();
}

CBitmap* CRasterDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = m_pBitmap;
    m_pBitmap = bitmap;
    return previous;
}

bool CRasterDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop)
{
    const auto* from = dynamic_cast<const CRasterDC*>(source);
    if (!m_pBitmap || m_pBitmap->IsNull() || !from || !from->m_pBitmap || from->m_pBitmap->IsNull())
        return false;
    if (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND)
        return false;
    const CBitmap& src = *from->m_pBitmap;
    // Clip at the destination's and the source's left and top edges, then at their far edges.
    if (x < 0) {
        sx -= x;
        width += x;
        x = 0;
    }
    if (sx < 0) {
        x -= sx;
        width += sx;
        sx = 0;
    }
    if (y < 0) {
        sy -= y;
        height += y;
        y = 0;
    }
    if (sy < 0) {
        y -= sy;
        height += sy;
        sy = 0;
    }
    width = std::min({ width, m_pBitmap->Width() - x, src.Width() - sx });
    height = std::min({ height, m_pBitmap->Height() - y, src.Height() - sy });
    if (width <= 0 || height <= 0)
        return true;
    // Unshare the destination before reading the source, which may share its pixels.
    std::uint32_t* dst = m_pBitmap->MutablePixels();
    const std::uint32_t* pixels = src.Pixels();
    const int dstStride = m_pBitmap->Width();
    int srcStride = src.Width();
    std::vector<std::uint32_t> copy;
    if (pixels == dst) {
        // A copy within one bitmap may overlap: read from a snapshot of the source block.
        copy.resize(size_t(width) * height);
        for (int row = 0; row < height; ++row)
            std::memcpy(copy.data() + size_t(row) * width, pixels + size_t(sy + row) * srcStride + sx,
                size_t(width) * sizeof(std::uint32_t));
        pixels = copy.data();
        srcStride = width;
        sx = 0;
        sy = 0;
    }
    for (int row = 0; row < height; ++row)
        CombineRow(
            dst + size_t(y + row) * dstStride + x, pixels + size_t(sy + row) * srcStride + sx, width, rop);
    return true;
}

COLORREF CRasterDC::SetPixel(int x, int y, COLORREF colour)
{
    if (!m_pBitmap || x < 0 || y < 0 || x >= m_pBitmap->Width() || y >= m_pBitmap->Height())
        return 0xFFFFFFFF;
    m_pBitmap->MutablePixels()[size_t(y) * m_pBitmap->Width() + x] = PixelFromColorref(colour);
    return colour & 0xFFFFFF;
}

COLORREF CRasterDC::GetPixel(int x, int y) const
{
    if (!m_pBitmap || x < 0 || y < 0 || x >= m_pBitmap->Width() || y >= m_pBitmap->Height())
        return 0xFFFFFFFF;
    return ColorrefFromPixel(m_pBitmap->Pixels()[size_t(y) * m_pBitmap->Width() + x]);
}

RECT CRasterDC::DrawableArea() const
{
    if (!m_pBitmap || m_pBitmap->IsNull())
        return RECT { 0, 0, 0, 0 };
    return RECT { 0, 0, m_pBitmap->Width(), m_pBitmap->Height() };
}

void CRasterDC::FillSolid(const RECT& rect, COLORREF colour)
{
    if (!m_pBitmap || m_pBitmap->IsNull())
        return;
    const RECT rc = ClipToBitmap(rect, *m_pBitmap);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    std::uint32_t* pixels = m_pBitmap->MutablePixels();
    const std::uint32_t value = PixelFromColorref(colour);
    for (int row = rc.top; row < rc.bottom; ++row)
        std::fill_n(pixels + size_t(row) * m_pBitmap->Width() + rc.left, rc.right - rc.left, value);
}

void CRasterDC::DrawCoverage(
    int x, int y, int width, int height, const unsigned char* coverage, int pitch, COLORREF colour)
{
    if (!m_pBitmap || m_pBitmap->IsNull() || !coverage)
        return;
    const RECT rc = ClipToBitmap(RECT { x, y, x + width, y + height }, *m_pBitmap);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    std::uint32_t* pixels = m_pBitmap->MutablePixels();
    const std::uint32_t value = PixelFromColorref(colour);
    for (int row = rc.top; row < rc.bottom; ++row) {
        const unsigned char* in = coverage + size_t(row - y) * pitch + (rc.left - x);
        std::uint32_t* out = pixels + size_t(row) * m_pBitmap->Width();
        for (int col = rc.left; col < rc.right; ++col, ++in) {
            if (*in == 255)
                out[col] = value;
            else if (*in != 0)
                out[col] = Blend(out[col], value, *in);
        }
    }
}
