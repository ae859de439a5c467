/*
 * Decodes a bitmap file's bytes into top-down pixels, so the art tests can check the generator's
 * output without going through its writer. ReadBytes loads a whole file and returns nothing if the
 * file cannot be opened. ParseBmp checks the header and fills an SBmp, which the tests then query
 * by (x, y) from the top-left with Rgb and Alpha. An SBmp whose valid flag is false may hold only
 * part of its header and none or some of its pixels, so callers check valid first.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A small reader for the bitmap files the generator writes, independent of its writer: it
// follows the file's own offsets, strides and palette.
struct SBmp {
    bool valid = false;
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0; // as stored: positive means bottom-up rows
    int bitCount = 0;
    std::uint32_t compression = 0;
    // Read only from headers of 108 bytes or more, where the alpha mask follows the red, green and
    // blue masks that start right after the 40-byte part.
    std::uint32_t alphaMask = 0;
    std::vector<std::uint32_t> pixels; // top-down, 0xAARRGGBB (alpha 0xFF unless the file has alpha)
    std::vector<std::uint8_t> indexes; // top-down, for 8-bit files

    // Rgb drops the alpha byte and gives 0xRRGGBB; the index is y * width + x, with y counted from
    // the top.
    std::uint32_t Rgb(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    }
    std::uint32_t Alpha(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] >> 24; }
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

inline SBmp ParseBmp(const std::vector<std::uint8_t>& b)
{
    SBmp bmp;
    auto u16 = [&b](std::size_t at) { return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // Rejects input that is too short for both headers, lacks the BM mark, or whose size field at
    // offset 2 disagrees with the byte count, so truncated or padded files read as invalid.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u32(2) != b.size())
        return bmp;
    const std::uint32_t offset = u32(10);
    bmp.headerSize = u32(14);
    bmp.width = static_cast<std::int32_t>(u32(18));
    bmp.height = static_cast<std::int32_t>(u32(22));
    bmp.bitCount = static_cast<int>(u16(28));
    bmp.compression = u32(30);
    if (bmp.headerSize >= 108)
        bmp.alphaMask = u32(54 + 12);
    // A negative height, which marks top-down rows, is not read and leaves the result invalid.
    if (bmp.width <= 0 || bmp.height <= 0)
        return bmp;
    // Rows are padded to a multiple of four bytes: width 3 at 24 bits is 72 bits, (72 + 31) / 32 =
    // 3 words, so each row takes 12 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(bmp.width) * bmp.bitCount + 31) / 32) * 4;
    if (offset + stride * bmp.height > b.size())
        return bmp;
    // The palette starts right after the info header, which for a 40-byte header is offset 54.
    const std::size_t paletteAt = 14 + bmp.headerSize;
    for (int y = 0; y < bmp.height; ++y) {
        // Because a positive height means bottom-up storage, row y from the top sits height - 1 -
        // y rows after the pixel offset.
        const std::uint8_t* row = b.data() + offset + stride * (bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            std::uint32_t argb = 0;
            if (bmp.bitCount == 8) {
                const std::size_t p = paletteAt + row[x] * 4u;
                // Palette entries and pixels are stored blue, green, red, so the bytes are swapped
                // into 0xAARRGGBB order.
                argb = 0xFF000000u | (b[p + 2] << 16) | (b[p + 1] << 8) | b[p];
                bmp.indexes.push_back(row[x]);
            } else if (bmp.bitCount == 24) {
                argb = 0xFF000000u | (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
            } else if (bmp.bitCount == 32) {
                argb = (static_cast<std::uint32_t>(row[x * 4 + 3]) << 24) | (row[x * 4 + 2] << 16)
                    | (row[x * 4 + 1] << 8) | row[x * 4];
            } else {
                // Any other bit depth leaves valid false.
                return bmp;
            }
            bmp.pixels.push_back(argb);
        }
    }
    bmp.valid = true;
    return bmp;
}
