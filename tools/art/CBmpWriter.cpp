/*
 * Serialises pixel arrays into little-endian Windows bitmap and icon byte layouts in memory, and
 * writes any byte vector to a file. Each encoder checks the size, works out the row stride and
 * pixel offset, writes a 14-byte file header and a 40-byte or 124-byte info header through the
 * shared helpers, then writes rows bottom-up in blue, green, red (alpha) order. The icon has no
 * file header: a 22-byte directory is followed by an info header whose height is doubled, the
 * colour rows and a 1-bit mask. WriteFile does not look at the bytes, so it also writes PNGs.
 */
#include "tools/art/CBmpWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kV5HeaderSize = 124;
constexpr std::int32_t kPixelsPerMetre = 2835; // 72 dots per inch

// Low byte first: 0x1234 is written as 0x34 then 0x12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Rows are padded to whole 32-bit words. At 24 bits, width 5 is 120 bits, so (120 + 31) / 32 = 4
// words, which is 16 bytes (15 of pixels and 1 of padding). At 1 bit, width 16 gives 4 bytes.
int RowStride(int width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// The file size, the two reserved 16-bit fields as one zero word, then the offset where the pixels
// begin.
void PutFileHeader(std::vector<std::uint8_t>& out, std::uint32_t fileSize, std::uint32_t pixelOffset)
{
    out.push_back('B');
    out.push_back('M');
    Put32(out, fileSize);
    Put32(out, 0);
    Put32(out, pixelOffset);
}

// The fields every info header starts with.
void PutInfoHeader(std::vector<std::uint8_t>& out, std::uint32_t headerSize, int width, int height, int bits,
    std::uint32_t compression, std::uint32_t imageSize, std::uint32_t coloursUsed)
{
    Put32(out, headerSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    // Planes are always 1.
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, compression);
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    // The final zero is the count of important colours, meaning all of them.
    Put32(out, coloursUsed);
    Put32(out, 0);
}

void CheckSize(int width, int height, std::size_t count)
{
    // A non-positive size, or a pixel count other than width * height, throws
    // std::invalid_argument before any byte is built.
    if (width <= 0 || height <= 0 || count != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("bitmap size does not match its pixels");
}

} // namespace

std::vector<std::uint8_t> CBmpWriter::Encode8(
    int width, int height, const std::vector<std::uint8_t>& indexes, const std::vector<SRgb>& palette)
{
    CheckSize(width, height, indexes.size());
    if (palette.size() > 256)
        throw std::invalid_argument("a palette holds at most 256 colours");
    const int stride = RowStride(width, 8);
    // The palette is always written with all 256 entries of 4 bytes, so pixels start at 14 + 40 +
    // 1024 = 1078 however few colours are given.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride) * height;
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    PutFileHeader(out, offset + imageSize, offset);
    PutInfoHeader(out, kInfoHeaderSize, width, height, 8, 0, imageSize, 256);
    for (int i = 0; i < 256; ++i) {
        // Entries past the given palette are SRgb {}, which is black, and each entry is stored as
        // blue, green, red and a zero byte.
        SRgb c = i < static_cast<int>(palette.size()) ? palette[i] : SRgb {};
        out.insert(out.end(), { c.b, c.g, c.r, 0 });
    }
    // Input rows are top-down, so writing from the last one makes the file's first row the image's
    // bottom, as the positive height says.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = indexes.data() + static_cast<std::size_t>(y) * width;
        out.insert(out.end(), row, row + width);
        out.resize(out.size() + (stride - width), 0);
    }
    return out;
}

std::vector<std::uint8_t> CBmpWriter::Encode24(int width, int height, const std::vector<SRgb>& pixels)
{
    CheckSize(width, height, pixels.size());
    const int stride = RowStride(width, 24);
    // There is no palette, so the pixels start right after the headers, at 54.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride) * height;
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    PutFileHeader(out, offset + imageSize, offset);
    PutInfoHeader(out, kInfoHeaderSize, width, height, 24, 0, imageSize, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const SRgb& c = pixels[static_cast<std::size_t>(y) * width + x];
            out.insert(out.end(), { c.b, c.g, c.r });
        }
        // Width 5 writes 15 bytes of pixels and 1 of padding per row.
        out.resize(out.size() + (stride - width * 3), 0);
    }
    return out;
}

std::vector<std::uint8_t> CBmpWriter::Encode32(int width, int height, const std::vector<SRgba>& pixels)
{
    CheckSize(width, height, pixels.size());
    // Compression 3 means the four masks that follow give each channel's position.
    constexpr std::uint32_t kBitFields = 3;
    constexpr std::uint32_t kSrgbSpace = 0x73524742; // 'sRGB'
    constexpr std::uint32_t kImageIntent = 4; // LCS_GM_IMAGES
    const std::uint32_t offset = kFileHeaderSize + kV5HeaderSize;
    // A 32-bit row is always a whole number of words, so no row is padded.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(width) * 4 * height;
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    PutFileHeader(out, offset + imageSize, offset);
    PutInfoHeader(out, kV5HeaderSize, width, height, 32, kBitFields, imageSize, 0);
    // Bytes stored as blue, green, red, alpha read as the little-endian word 0xAARRGGBB, which
    // matches these masks.
    Put32(out, 0x00FF0000); // red mask
    Put32(out, 0x0000FF00); // green mask
    Put32(out, 0x000000FF); // blue mask
    Put32(out, 0xFF000000); // alpha mask
    Put32(out, kSrgbSpace);
    // The 40 common bytes, 16 of masks, 4 of colour space, these 48, then intent, the two profile
    // fields and the reserved field (4 each) add up to the 124 of the header.
    out.resize(out.size() + 36 + 12, 0); // end points and gamma, unused for sRGB
    Put32(out, kImageIntent);
    Put32(out, 0); // profile data
    Put32(out, 0); // profile size
    Put32(out, 0); // reserved
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const SRgba& c = pixels[static_cast<std::size_t>(y) * width + x];
            out.insert(out.end(), { c.b, c.g, c.r, c.a });
        }
    }
    return out;
}

std::vector<std::uint8_t> CBmpWriter::EncodeIcon32(int width, int height, const std::vector<SRgba>& pixels)
{
    CheckSize(width, height, pixels.size());
    // The directory stores each dimension in a single byte, so 256 is the largest that fits.
    if (width > 256 || height > 256)
        throw std::invalid_argument("an icon is at most 256 pixels square");
    // A 6-byte directory header and one 16-byte entry, so the image starts at byte 22, which is
    // written as the entry's offset.
    constexpr std::uint32_t kDirectorySize = 6 + 16;
    const int maskStride = RowStride(width, 1);
    const std::uint32_t imageSize = static_cast<std::uint32_t>(width) * 4 * height;
    const std::uint32_t maskSize = static_cast<std::uint32_t>(maskStride) * height;
    const std::uint32_t entrySize = kInfoHeaderSize + imageSize + maskSize;
    std::vector<std::uint8_t> out;
    out.reserve(kDirectorySize + entrySize);
    Put16(out, 0); // reserved
    Put16(out, 1); // an icon, not a cursor
    Put16(out, 1); // one image
    out.push_back(static_cast<std::uint8_t>(width & 0xFF)); // 256 is written as 0
    out.push_back(static_cast<std::uint8_t>(height & 0xFF));
    // A colour count of 0 and the reserved byte.
    out.push_back(0); // no palette
    out.push_back(0);
    Put16(out, 1); // planes
    Put16(out, 32); // bits per pixel
    // For a 32 x 32 icon this is 40 + 4096 + 128 = 4264, with mask rows of 4 bytes.
    Put32(out, entrySize);
    Put32(out, kDirectorySize);
    // The image's height counts the colour rows and the mask rows together.
    PutInfoHeader(out, kInfoHeaderSize, width, height * 2, 32, 0, imageSize + maskSize, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const SRgba& c = pixels[static_cast<std::size_t>(y) * width + x];
            out.insert(out.end(), { c.b, c.g, c.r, c.a });
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        // Each mask row starts clear and sets a bit where alpha is 0, highest bit first: x 0 sets
        // 0x80 of byte 0, and x 9 sets 0x40 of byte 1.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<std::size_t>(y) * width + x].a == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool CBmpWriter::WriteFile(
    const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    // Binary mode, so no byte is translated, and an existing file is truncated.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // errno is saved right after the write because fclose may change it, and the file is closed
    // even when the write fell short.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written != bytes.size() || !closed) {
        // A short write reports the write's errno; otherwise the failure came from fclose and its
        // errno is used.
        error = path + ": " + std::strerror(written != bytes.size() ? writeErrno : errno);
        return false;
    }
    return true;
}
