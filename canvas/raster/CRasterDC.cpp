#include "canvas/raster/CRasterDC.h"

#include "canvas/BlockCopy.h"
#include "canvas/DeviceScale.h"
#include "canvas/RectMath.h"
#include "canvas/raster/CScaledPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

RECT ClipToBitmap(const RECT& rc, const CBitmap& bitmap)
{
    return Intersection(rc, RECT { 0, 0, bitmap.Width(), bitmap.Height() });
}

// Eight pixels per step, a count the compiler turns into vector stores.
void FillRow(std::uint32_t* out, int count, std::uint32_t value)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int k = 0; k < 8; ++k)
            out[i + k] = value;
    }
    for (; i < count; ++i)
        out[i] = value;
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
inline std::uint32_t DivideLanesBy255(std::uint32_t lanes)
{
    lanes += 0x00800080;
    return ((lanes + ((lanes >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// `over` laid on `under` with coverage `alpha` (0 to 255), red and blue in one step, green in another.
// Exact at both ends: alpha 0 keeps `under`, alpha 255 gives `over`.
inline std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t alpha)
{
    const std::uint32_t rest = 255 - alpha;
    const std::uint32_t redBlue = DivideLanesBy255((under & 0x00FF00FF) * rest + (over & 0x00FF00FF) * alpha);
    const std::uint32_t green = DivideLanesBy255(((under >> 8) & 0xFF) * rest + ((over >> 8) & 0xFF) * alpha);
    return redBlue | (green << 8);
}

// Glyph coverage is read four pixels at a time: empty runs are skipped, solid ones copied, and
// the rest blended four pixels in one step. The result is Blend's, pixel for pixel.
std::uint32_t CoverageQuad(const unsigned char* coverage)
{
    std::uint32_t quad;
    std::memcpy(&quad, coverage, sizeof quad);
    return quad;
}

#if defined(__GNUC__)
// The four channels of two pixels as 16-bit lanes: a weighted sum of two 8-bit values whose weights
// add up to 255 fits, and the division by 255 stays inside the lane, so the vector unit blends
// eight channels per instruction.
typedef std::uint16_t CChannels __attribute__((vector_size(16)));
typedef std::uint8_t CPixelBytes __attribute__((vector_size(16)));
typedef std::uint32_t CPixelWords __attribute__((vector_size(16)));

inline CChannels LowPixels(CPixelBytes v)
{
    const CPixelBytes zero {};
    return reinterpret_cast<CChannels>(
        __builtin_shufflevector(v, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

inline CChannels HighPixels(CPixelBytes v)
{
    const CPixelBytes zero {};
    return reinterpret_cast<CChannels>(
        __builtin_shufflevector(v, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

inline CChannels DivideBy255(CChannels v)
{
    v += 128;
    return (v + (v >> 8)) >> 8;
}

struct CQuadBlender {
    CChannels over;

    explicit CQuadBlender(std::uint32_t value)
        : over(LowPixels(reinterpret_cast<CPixelBytes>(CPixelWords { value, value, value, value })))
    {
    }

    void operator()(std::uint32_t* out, std::uint32_t quad) const
    {
        CPixelBytes under;
        std::memcpy(&under, out, sizeof under);
        // Built in a register: going through memory would make the processor wait for the store.
        const CPixelBytes coverage = reinterpret_cast<CPixelBytes>(CPixelWords { quad, 0, 0, 0 });
        // Each pixel's coverage repeated over its four channels.
        const CPixelBytes pairs = __builtin_shufflevector(
            coverage, coverage, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        const CPixelBytes alpha
            = reinterpret_cast<CPixelBytes>(__builtin_shufflevector(reinterpret_cast<CChannels>(pairs),
                reinterpret_cast<CChannels>(pairs), 0, 8, 1, 9, 2, 10, 3, 11));
        const CChannels alphaLow = LowPixels(alpha);
        const CChannels alphaHigh = HighPixels(alpha);
        const CChannels low = DivideBy255(LowPixels(under) * (255 - alphaLow) + over * alphaLow);
        const CChannels high = DivideBy255(HighPixels(under) * (255 - alphaHigh) + over * alphaHigh);
        typedef std::uint16_t CWide __attribute__((vector_size(32)));
        const CWide both
            = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const CPixelBytes result = __builtin_convertvector(both, CPixelBytes);
        std::memcpy(out, &result, sizeof result);
    }
};
#else
struct CQuadBlender {
    std::uint32_t value;

    explicit CQuadBlender(std::uint32_t v)
        : value(v)
    {
    }

    void operator()(std::uint32_t* out, std::uint32_t quad) const
    {
        unsigned char coverage[4];
        std::memcpy(coverage, &quad, sizeof coverage);
        for (int i = 0; i < 4; ++i)
            out[i] = Blend(out[i], value, coverage[i]);
    }
};
#endif

void BlendCoverageRow(std::uint32_t* out, const unsigned char* coverage, int count, const CQuadBlender& blend,
    std::uint32_t value)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t quad = CoverageQuad(coverage + i);
        if (quad == 0)
            continue;
        if (quad == 0xFFFFFFFF)
            std::fill_n(out + i, 4, value);
        else
            blend(out + i, quad);
    }
    for (; i < count; ++i) {
        const unsigned char alpha = coverage[i];
        if (alpha == 255)
            out[i] = value;
        else if (alpha != 0)
            out[i] = Blend(out[i], value, alpha);
    }
}

} // namespace

// Two bitmaps at the same resolution.
void CRasterDC::CopyBlock(CBitmap& target, CBlock block, const CBitmap& src, DWORD rop)
{
    if (!ClipBlock(&block, target.Width(), target.Height(), src.Width(), src.Height()))
        return;
    const int x = block.x;
    const int y = block.y;
    const int width = block.width;
    const int height = block.height;
    int sx = block.sx;
    int sy = block.sy;
    // Unshare the destination before reading the source, which may share its pixels.
    std::uint32_t* dst = target.MutablePixels();
    const std::uint32_t* pixels = src.Pixels();
    const int dstStride = target.Width();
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
}

CRasterDC::CRasterDC(CBitmap* target, double scale)
    : m_pBitmap(target)
    , m_dScale(std::isfinite(scale) ? std::clamp(scale, kMinScale, kMaxScale) : 1.0)
{
    NoteBitmapSelected(nullptr, target);
}

std::unique_ptr<CDC> CRasterDC::CreateCompatibleDC()
{
    // Bitmaps selected into memory contexts (pictures, the heart image) are in logical pixels.
    return std::make_unique<CRasterDC>();
}

CBitmap* CRasterDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = m_pBitmap;
    m_pBitmap = bitmap;
    NoteBitmapSelected(previous, bitmap);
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
    if (from->m_dScale == m_dScale) {
        // The same resolution on both sides: the block's device pixels, one for one.
        if (!IsScaled()) {
            CopyBlock(*m_pBitmap, CBlock { x, y, width, height, sx, sy }, src, rop);
            return true;
        }
        const int left = DeviceEdge(x, m_dScale);
        const int top = DeviceEdge(y, m_dScale);
        CopyBlock(*m_pBitmap,
            CBlock { left, top, DeviceEdge(x + width, m_dScale) - left,
                DeviceEdge(y + height, m_dScale) - top, DeviceEdge(sx, m_dScale), DeviceEdge(sy, m_dScale) },
            src, rop);
        return true;
    }
    CBlock block { x, y, width, height, sx, sy };
    const RECT targetArea = DrawableArea();
    const RECT sourceArea = from->DrawableArea();
    if (!ClipBlock(&block, targetArea.right, targetArea.bottom, sourceArea.right, sourceArea.bottom))
        return true;
    if (from->m_dScale == 1.0 && src.GetScaling() == CBitmap::Scaling::Smooth) {
        // A picture: its copied part scaled smoothly once and kept, then copied one for one.
        const RECT region { block.sx, block.sy, block.sx + block.width, block.sy + block.height };
        if (std::shared_ptr<const CBitmap> scaled = CScaledPictures::Shared().Get(src, region, m_dScale)) {
            const int left = DeviceEdge(block.x, m_dScale);
            const int top = DeviceEdge(block.y, m_dScale);
            CopyBlock(*m_pBitmap,
                CBlock { left, top, DeviceEdge(block.x + block.width, m_dScale) - left,
                    DeviceEdge(block.y + block.height, m_dScale) - top, 0, 0 },
                *scaled, rop);
            return true;
        }
    }
    CopyBlockByPixels(block, *from, rop);
    return true;
}

void CRasterDC::CopyBlockByPixels(const CBlock& block, const CRasterDC& from, DWORD rop)
{
    const RECT target = ClipToBitmap(
        DeviceRect(RECT { block.x, block.y, block.x + block.width, block.y + block.height }, m_dScale),
        *m_pBitmap);
    if (IsEmptyRect(target))
        return;
    const CBitmap& src = *from.m_pBitmap;
    // The maps are kept with the context: a screen copies dozens of hearts.
    std::vector<int>& columns = m_columns;
    std::vector<int>& rows = m_rows;
    SourceColumns(&columns, target.left, target.right - target.left, block.x, block.width, block.sx,
        src.Width(), m_dScale, from.m_dScale);
    SourceColumns(&rows, target.top, target.bottom - target.top, block.y, block.height, block.sy,
        src.Height(), m_dScale, from.m_dScale);
    // Unshare the destination before reading the source, which may share its pixels.
    std::uint32_t* dst = m_pBitmap->MutablePixels();
    const std::uint32_t* pixels = src.Pixels();
    std::vector<std::uint32_t> copy;
    if (pixels == dst) {
        copy.assign(pixels, pixels + size_t(src.Width()) * src.Height());
        pixels = copy.data();
    }
    const int count = target.right - target.left;
    for (int row = target.top; row < target.bottom; ++row) {
        const std::uint32_t* in = pixels + size_t(rows[size_t(row - target.top)]) * src.Width();
        std::uint32_t* out = dst + size_t(row) * m_pBitmap->Width() + target.left;
        switch (rop) {
        case SRCCOPY:
            for (int i = 0; i < count; ++i)
                out[i] = in[columns[size_t(i)]];
            break;
        case SRCPAINT:
            for (int i = 0; i < count; ++i)
                out[i] |= in[columns[size_t(i)]];
            break;
        case SRCAND:
            for (int i = 0; i < count; ++i)
                out[i] &= in[columns[size_t(i)]];
            break;
        }
    }
}

COLORREF CRasterDC::SetPixel(int x, int y, COLORREF colour)
{
    const RECT area = DrawableArea();
    if (!PtInRect(&area, POINT { x, y }))
        return 0xFFFFFFFF;
    if (IsScaled())
        FillSolid(RECT { x, y, x + 1, y + 1 }, colour);
    else
        m_pBitmap->MutablePixels()[size_t(y) * m_pBitmap->Width() + x] = PixelFromColorref(colour);
    return colour & 0xFFFFFF;
}

COLORREF CRasterDC::GetPixel(int x, int y) const
{
    const RECT area = DrawableArea();
    if (!PtInRect(&area, POINT { x, y }))
        return 0xFFFFFFFF;
    // A logical pixel shows the colour of the device pixel at its top-left corner.
    const int dx = IsScaled() ? DeviceEdge(x, m_dScale) : x;
    const int dy = IsScaled() ? DeviceEdge(y, m_dScale) : y;
    return ColorrefFromPixel(m_pBitmap->Pixels()[size_t(dy) * m_pBitmap->Width() + dx]);
}

RECT CRasterDC::DrawableArea() const
{
    if (!m_pBitmap || m_pBitmap->IsNull())
        return RECT { 0, 0, 0, 0 };
    if (!IsScaled())
        return RECT { 0, 0, m_pBitmap->Width(), m_pBitmap->Height() };
    return RECT { 0, 0, LogicalExtent(m_pBitmap->Width(), m_dScale),
        LogicalExtent(m_pBitmap->Height(), m_dScale) };
}

double CRasterDC::DeviceScale() const
{
    return m_dScale;
}

void CRasterDC::FillSolid(const RECT& rect, COLORREF colour)
{
    if (!m_pBitmap || m_pBitmap->IsNull())
        return;
    const RECT rc = ClipToBitmap(IsScaled() ? DeviceRect(rect, m_dScale) : rect, *m_pBitmap);
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    std::uint32_t* pixels = m_pBitmap->MutablePixels();
    const std::uint32_t value = PixelFromColorref(colour);
    for (int row = rc.top; row < rc.bottom; ++row)
        FillRow(pixels + size_t(row) * m_pBitmap->Width() + rc.left, rc.right - rc.left, value);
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
    const CQuadBlender blend(value);
    for (int row = rc.top; row < rc.bottom; ++row) {
        const unsigned char* in = coverage + size_t(row - y) * pitch + (rc.left - x);
        BlendCoverageRow(
            pixels + size_t(row) * m_pBitmap->Width() + rc.left, in, rc.right - rc.left, blend, value);
    }
}
