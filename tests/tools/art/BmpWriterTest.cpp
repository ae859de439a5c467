/*
 * Checks CBmpWriter's encoders byte by byte against the bitmap layout: header fields, bottom-up
 * row order, row padding, the 256-entry palette and the bit-field masks. It also checks that
 * mismatched input is rejected and that an unwritable path is reported. Fields are read straight
 * from the encoded bytes with the little-endian U32 helper rather than through a parser.
 */
#include "tools/art/CBmpWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Reads a little-endian 32-bit value; the top byte is widened first, so shifting it by 24 stays
// unsigned.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

} // namespace

TEST(BmpWriter, Stores24BitRowsBottomUpInBgrPaddedToFourBytes)
{
    // 3 x 2: each row is 9 bytes of pixels and 3 of padding.
    const std::vector<SRgb> pixels = {
        { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 }, // top row
        { 10, 11, 12 }, { 13, 14, 15 }, { 16, 17, 18 }, // bottom row
    };
    const std::vector<std::uint8_t> b = CBmpWriter::Encode24(3, 2, pixels);
    // 54 header bytes plus two rows of 12 bytes each (9 bytes of pixels and 3 of padding).
    ASSERT_EQ(b.size(), 54u + 24u);
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 18), 3u);
    EXPECT_EQ(U32(b, 22), 2u);
    const std::vector<std::uint8_t> rows(b.begin() + 54, b.end());
    const std::vector<std::uint8_t> expected = {
        12,
        11,
        10,
        15,
        14,
        13,
        18,
        17,
        16,
        0,
        0,
        0, // bottom row first
        3,
        2,
        1,
        6,
        5,
        4,
        9,
        8,
        7,
        0,
        0,
        0,
    };
    EXPECT_EQ(rows, expected);
}

TEST(BmpWriter, Stores8BitIndexesAfterAFullPalette)
{
    const std::vector<std::uint8_t> indexes = { 0, 1, 2, 1, 0, /* */ 2, 2, 2, 2, 2 };
    const std::vector<SRgb> palette = { { 0, 0, 0 }, { 255, 255, 255 }, { 10, 20, 30 } };
    const std::vector<std::uint8_t> b = CBmpWriter::Encode8(5, 2, indexes, palette);
    // The pixel offset counts the 14-byte file header, the 40-byte info header and a full palette
    // of 256 four-byte entries, however few colours are given.
    const std::size_t offset = 14 + 40 + 1024;
    // Two rows of five indexes, each padded to 8 bytes.
    ASSERT_EQ(b.size(), offset + 16);
    EXPECT_EQ(U32(b, 10), offset);
    EXPECT_EQ(b[28], 8);
    // Palette entries are blue, green, red, reserved; the unused ones are black.
    EXPECT_EQ(U32(b, 54 + 2 * 4), 0x000A141Eu);
    EXPECT_EQ(U32(b, 54 + 255 * 4), 0u);
    const std::vector<std::uint8_t> rows(b.begin() + offset, b.end());
    // The bottom row, all 2s, is stored first.
    const std::vector<std::uint8_t> expected = { 2, 2, 2, 2, 2, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0 };
    EXPECT_EQ(rows, expected);
}

TEST(BmpWriter, Stores32BitPixelsWithAnAlphaMask)
{
    const std::vector<SRgba> pixels = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 } };
    const std::vector<std::uint8_t> b = CBmpWriter::Encode32(1, 2, pixels);
    // The 14-byte file header, a 124-byte info header, then two 4-byte pixels; no row needs
    // padding.
    ASSERT_EQ(b.size(), 14u + 124u + 8u);
    EXPECT_EQ(U32(b, 14), 124u);
    // Compression 3 places the channels by the masks that follow the 40-byte part: red at offset
    // 54 and alpha at offset 66.
    EXPECT_EQ(U32(b, 30), 3u); // bit fields
    EXPECT_EQ(U32(b, 54), 0x00FF0000u);
    EXPECT_EQ(U32(b, 66), 0xFF000000u);
    // The pixel {5, 6, 7, 8} is stored as bytes 7, 6, 5, 8, which read little-endian give
    // 0x08050607.
    EXPECT_EQ(U32(b, 138), 0x08050607u); // bottom row first: blue, green, red, alpha
    EXPECT_EQ(U32(b, 142), 0x04010203u);
}

TEST(BmpWriter, RejectsPixelsThatDoNotMatchTheSize)
{
    EXPECT_THROW(CBmpWriter::Encode24(2, 2, std::vector<SRgb>(3)), std::invalid_argument);
    // The 257-entry palette cannot fit an 8-bit file.
    EXPECT_THROW(CBmpWriter::Encode8(1, 1, { 0 }, std::vector<SRgb>(257)), std::invalid_argument);
}

TEST(BmpWriter, ReportsAFileThatCannotBeWritten)
{
    std::string error;
    // The failure message must name the path it could not write.
    EXPECT_FALSE(CBmpWriter::WriteFile("/nonexistent-folder/x.bmp", { 1, 2, 3 }, error));
    EXPECT_NE(error.find("/nonexistent-folder/x.bmp"), std::string::npos);
}
