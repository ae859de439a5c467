#include "canvas/stb/RleBmp.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// Two bytes of a stream paint at most 255 pixels; whatever it skips shows the background. A file of
// a few bytes that declares a huge picture would still take memory for every pixel, so a picture
// may hold no more pixels than its stream can paint, plus a few canvases' worth, which any picture
// drawn for the game fits.
constexpr std::int64_t kPixelsPerStreamByte = 128;
constexpr std::int64_t kPixelsBeyondTheStream = 4 * 640 * 480;

std::uint32_t ReadLE(std::span<const unsigned char> b, size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}

struct SRleHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::span<const unsigned char> stream;
};

bool ReadHeader(std::span<const unsigned char> bytes, SRleHeader& header)
{
    if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t infoSize = ReadLE(bytes, kFileHeader, 4);
    if (infoSize < kInfoHeader || infoSize > bytes.size() - kFileHeader)
        return false;
    const std::int64_t width = static_cast<std::int32_t>(ReadLE(bytes, kFileHeader + 4, 4));
    // A run-length bitmap is stored bottom-up; a negative (top-down) height is not allowed for it.
    const std::int64_t height = static_cast<std::int32_t>(ReadLE(bytes, kFileHeader + 8, 4));
    const std::uint32_t bits = ReadLE(bytes, kFileHeader + 14, 2);
    const std::uint32_t compression = ReadLE(bytes, kFileHeader + 16, 4);
    const std::uint32_t imageSize = ReadLE(bytes, kFileHeader + 20, 4);
    const std::uint32_t coloursUsed = ReadLE(bytes, kFileHeader + 32, 4);
    if (!((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4)))
        return false;
    if (width <= 0 || height <= 0 || width * height > kMaxBitmapPixels)
        return false;

    // The palette follows the header; a file may list fewer colours than its depth allows.
    const std::uint32_t maxColours = 1u << bits;
    const std::uint32_t colours = coloursUsed == 0 ? maxColours : std::min(coloursUsed, maxColours);
    const size_t paletteAt = kFileHeader + infoSize;
    if (bytes.size() - paletteAt < size_t(colours) * 4)
        return false;
    header.palette.assign(maxColours, 0);
    for (std::uint32_t i = 0; i < colours; ++i)
        header.palette[i] = ReadLE(bytes, paletteAt + 4 * i, 3);

    const std::uint32_t pixelsAt = ReadLE(bytes, 10, 4);
    if (pixelsAt < paletteAt || pixelsAt >= bytes.size())
        return false;
    size_t streamSize = bytes.size() - pixelsAt;
    if (imageSize != 0)
        streamSize = std::min<size_t>(streamSize, imageSize);
    if (width * height > std::int64_t(streamSize) * kPixelsPerStreamByte + kPixelsBeyondTheStream)
        return false;
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    header.bitsPerPixel = static_cast<int>(bits);
    header.stream = bytes.subspan(pixelsAt, streamSize);
    return true;
}

// Draws the stream into the bitmap, whose rows are top-down while the stream starts at the bottom.
class CRleDecoder {
public:
    CRleDecoder(const SRleHeader& header, CBitmap& bitmap)
        : m_header(header)
        , m_pPixels(bitmap.MutablePixels())
    {
    }

    // False when the stream is broken.
    bool Run()
    {
        const std::span<const unsigned char> s = m_header.stream;
        size_t p = 0;
        for (;;) {
            if (m_nY >= m_header.height)
                return true; // anything past the top row is cut
            if (s.size() - p < 2)
                return false; // the data ended before its end-of-bitmap mark
            const unsigned count = s[p];
            const unsigned value = s[p + 1];
            p += 2;
            if (count > 0) {
                for (unsigned i = 0, n = Visible(count); i < n; ++i)
                    Put(m_header.bitsPerPixel == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
                continue;
            }
            switch (value) {
            case 0: // end of line
                m_nX = 0;
                ++m_nY;
                break;
            case 1: // end of bitmap
                return true;
            case 2: // move right and up
                if (s.size() - p < 2)
                    return false;
                m_nX = std::min(m_nX + s[p], m_header.width);
                m_nY += s[p + 1];
                p += 2;
                break;
            default: { // a literal group of `value` indexes, padded to a whole 16-bit word
                const size_t bytes = m_header.bitsPerPixel == 8 ? value : (value + 1) / 2;
                const size_t padded = (bytes + 1) & ~size_t(1);
                if (s.size() - p < padded)
                    return false;
                for (unsigned i = 0, n = Visible(value); i < n; ++i) {
                    const unsigned char b = s[p + (m_header.bitsPerPixel == 8 ? i : i / 2)];
                    Put(m_header.bitsPerPixel == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 0x0F));
                }
                p += padded;
                break;
            }
            }
        }
    }

private:
    // How many of `count` pixels from the current column land inside the row: the rest are cut
    // without a step each, so a stream of runs past the right edge costs no more than its bytes.
    unsigned Visible(unsigned count) const
    {
        return std::min(count, static_cast<unsigned>(m_header.width - m_nX));
    }

    void Put(unsigned index)
    {
        const size_t row = static_cast<size_t>(m_header.height - 1 - m_nY);
        m_pPixels[row * static_cast<size_t>(m_header.width) + static_cast<size_t>(m_nX)]
            = m_header.palette[index];
        ++m_nX;
    }

    const SRleHeader& m_header;
    std::uint32_t* m_pPixels;
    int m_nX = 0;
    int m_nY = 0;
};

} // namespace

bool IsRunLengthBmp(std::span<const unsigned char> bytes)
{
    if (bytes.size() < kFileHeader + kInfoHeader || ReadLE(bytes, kFileHeader, 4) < kInfoHeader)
        return false;
    const std::uint32_t compression = ReadLE(bytes, kFileHeader + 16, 4);
    return compression == kRle8 || compression == kRle4;
}

std::unique_ptr<CBitmap> DecodeRunLengthBmp(std::span<const unsigned char> bytes)
{
    SRleHeader header;
    if (!ReadHeader(bytes, header))
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>(header.width, header.height, header.palette[0]);
    if (bitmap->IsNull() || bitmap->Pixels() == nullptr)
        return nullptr;
    CRleDecoder decoder(header, *bitmap);
    if (!decoder.Run())
        return nullptr;
    return bitmap;
}
