// Pictures saved with run-length encoding: decoded by our own decoder in front of stb_image, as
// Windows draws them; a broken stream gives no picture and never a read outside the file.
#include "canvas/CBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::uint32_t W = 0xFFFFFF, R = 0xFF0000, L = 0x00FF00, B = 0x0000FF, K = 0x000000;

Bytes ReadFixture(const char* name)
{
    std::ifstream in(std::string(ZELVIK_CANVAS_FIXTURES) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(Bytes& b, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A run-length BMP with the palette white, red, lime, blue, black.
Bytes MakeRleBmp(int width, int height, int bits, const Bytes& stream, std::uint32_t compression = 0)
{
    const std::uint32_t colours[] = { W, R, L, B, K };
    const std::uint32_t pixelsAt = 14 + 40 + 4 * 5;
    Bytes b { 'B', 'M' };
    Put(b, pixelsAt + static_cast<std::uint32_t>(stream.size()), 4);
    Put(b, 0, 4);
    Put(b, pixelsAt, 4);
    Put(b, 40, 4);
    Put(b, static_cast<std::uint32_t>(width), 4);
    Put(b, static_cast<std::uint32_t>(height), 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(bits), 2);
    Put(b, compression != 0 ? compression : (bits == 8 ? 1 : 2), 4);
    Put(b, static_cast<std::uint32_t>(stream.size()), 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, 5, 4);
    Put(b, 0, 4);
    for (const std::uint32_t c : colours)
        Put(b, c, 4);
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

// The rows of a bitmap, top first.
std::vector<std::vector<std::uint32_t>> Rows(const CBitmap& bitmap)
{
    std::vector<std::vector<std::uint32_t>> rows;
    for (int y = 0; y < bitmap.Height(); ++y)
        rows.emplace_back(bitmap.Pixels() + y * bitmap.Width(), bitmap.Pixels() + (y + 1) * bitmap.Width());
    return rows;
}

// Saved by a paint program (ImageMagick, 8 bits): red and blue bands, a black and a lime point.
TEST(RunLengthBmp, EightBitPictureFromAPaintProgram)
{
    const auto bitmap = CBitmap::FromBmpFile(ZELVIK_CANVAS_FIXTURES "/rle8.bmp");
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Width(), 40);
    ASSERT_EQ(bitmap->Height(), 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            std::uint32_t expected = x < 10 ? R : (x >= 20 && x < 30 ? B : W);
            if (x == 5 && y == 5)
                expected = K;
            if (x == 35 && y == 20)
                expected = L;
            ASSERT_EQ(bitmap->Pixels()[y * 40 + x], expected) << x << "," << y;
        }
    }
}

// A 4-bit stream with every kind of step: an even run across a whole row, a literal group of odd
// length with its padding, a run after it, a move, a row ended early and the picture ended early.
TEST(RunLengthBmp, FourBitPictureWithEveryEscape)
{
    const auto bitmap = CBitmap::FromBmpFile(ZELVIK_CANVAS_FIXTURES "/rle4.bmp");
    ASSERT_NE(bitmap, nullptr);
    const std::vector<std::vector<std::uint32_t>> expected = {
        { W, W, W, W, W, W }, // never reached: skipped pixels show palette entry 0
        { W, W, B, B, B, W }, // moved two to the right, three blue, the row ended early
        { B, R, K, L, B, K }, // five from a literal group, one from a run
        { R, L, R, L, R, L }, // one run alternating its two indexes
    };
    EXPECT_EQ(Rows(*bitmap), expected);
}

TEST(RunLengthBmp, StreamsAsWindowsDrawsThem)
{
    struct Case {
        const char* why;
        int width, height, bits;
        Bytes stream;
        std::vector<std::vector<std::uint32_t>> rows; // top first
    };
    const Case cases[] = {
        { "a run past the right edge is cut, not wrapped", 2, 2, 8, { 5, 1, 0, 0, 1, 3, 0, 1 },
            { { B, W }, { R, R } } },
        { "a literal group past the right edge is cut, and its bytes skipped", 2, 2, 8,
            { 0, 3, 1, 2, 3, 0, 0, 0, 1, 4, 0, 1 }, { { K, W }, { R, L } } },
        { "a run from a moved column is cut at the edge", 3, 1, 4, { 0, 2, 2, 0, 4, 0x12, 0, 1 },
            { { W, W, R } } },
        { "an index past the palette is black", 2, 1, 8, { 1, 9, 1, 1, 0, 1 }, { { K, R } } },
        { "data past the top row is cut", 1, 1, 8, { 1, 2, 0, 0, 7, 7, 7 }, { { L } } },
        { "a move past the top ends the picture", 2, 2, 8, { 1, 4, 0, 2, 1, 5 }, { { W, W }, { K, W } } },
        { "a literal group at 8 bits keeps its padding", 3, 1, 8, { 0, 3, 1, 2, 3, 0, 0, 1 },
            { { R, L, B } } },
        { "a literal group at 4 bits reads high nibbles first", 4, 1, 4, { 0, 4, 0x12, 0x34, 0, 1 },
            { { R, L, B, K } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto bitmap = CBitmap::FromBmp(MakeRleBmp(c.width, c.height, c.bits, c.stream));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(Rows(*bitmap), c.rows);
    }
}

TEST(RunLengthBmp, BrokenHeaderOrStreamGivesNoPicture)
{
    const Bytes good = { 1, 1, 0, 1 };
    Bytes topDown = MakeRleBmp(1, 1, 8, good);
    topDown[22] = 0xFF, topDown[23] = 0xFF, topDown[24] = 0xFF, topDown[25] = 0xFF; // height -1
    Bytes pixelsPastTheEnd = MakeRleBmp(1, 1, 8, good);
    pixelsPastTheEnd[10] = 0xF0;
    Bytes paletteCut = MakeRleBmp(1, 1, 8, good);
    paletteCut.resize(14 + 40 + 8);
    struct Case {
        const char* why;
        Bytes bytes;
    };
    const Case cases[] = {
        { "no end-of-bitmap mark", MakeRleBmp(2, 2, 8, { 2, 1, 0, 0, 2, 1 }) },
        { "a step cut in half", MakeRleBmp(2, 2, 8, { 2, 1, 0 }) },
        { "a literal group past the data", MakeRleBmp(8, 1, 8, { 0, 6, 1, 2, 3 }) },
        { "a 4-bit literal group past the data", MakeRleBmp(8, 1, 4, { 0, 7, 0x12, 0x34 }) },
        { "a move cut short", MakeRleBmp(2, 2, 8, { 0, 2, 1 }) },
        { "run-length 8 at 4 bits", MakeRleBmp(2, 1, 4, good, 1) },
        { "run-length 4 at 8 bits", MakeRleBmp(2, 1, 8, good, 2) },
        { "top-down", topDown },
        { "no width", MakeRleBmp(0, 1, 8, good) },
        { "beyond the largest picture", MakeRleBmp(65536, 65536, 8, good) },
        { "pixels after the end of the file", pixelsPastTheEnd },
        { "palette cut", paletteCut },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBitmap::FromBmp(c.bytes), nullptr) << c.why;
}

// Crafted files. A 60-byte file that declares 8192 x 8192 would take 256 MiB; the game loads four
// pictures. A stream of runs that all lie past a narrow row's right edge is as long as the file
// allows, yet it paints one row: it must cost what its bytes cost, not 255 steps a run.
TEST(RunLengthBmp, CraftedFilesAreBoundedByTheirStreams)
{
    EXPECT_EQ(CBitmap::FromBmp(ReadFixture("rle8-huge-for-its-size.bmp")), nullptr);

    const auto runs = CBitmap::FromBmp(ReadFixture("rle8-runs-past-the-edge.bmp"));
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->Width(), 16);
    ASSERT_EQ(runs->Height(), 64);
    const auto rows = Rows(*runs);
    EXPECT_EQ(rows.back(), std::vector<std::uint32_t>(16, R)) << "the bottom row, painted first";
    for (size_t y = 0; y + 1 < rows.size(); ++y)
        EXPECT_EQ(rows[y], std::vector<std::uint32_t>(16, W)) << "row " << y;
}

// The bound follows the stream: the same size is accepted when its stream could paint it, and a
// picture of a few canvases needs no stream at all.
TEST(RunLengthBmp, APictureMayHoldWhatItsStreamCanPaint)
{
    struct Case {
        const char* why;
        int width, height;
        size_t runs; // two-byte runs of 255 pixels before the end mark
        bool accepted;
    };
    const Case cases[] = {
        { "a canvas of background", 640, 480, 0, true },
        { "four canvases of background", 1280, 960, 0, true },
        { "a little more than that", 1280, 961, 0, false },
        { "a large picture with a stream to match", 2048, 2048, 16384, true },
        { "the same picture with a short stream", 2048, 2048, 4096, false },
    };
    for (const Case& c : cases) {
        Bytes stream;
        for (size_t i = 0; i < c.runs; ++i) {
            stream.push_back(255);
            stream.push_back(1);
        }
        stream.push_back(0);
        stream.push_back(1);
        const auto bitmap = CBitmap::FromBmp(MakeRleBmp(c.width, c.height, 8, stream));
        EXPECT_EQ(bitmap != nullptr, c.accepted) << c.why;
    }
}

// Cut anywhere, a file gives either no picture or, when only its end mark is gone after the last
// row, the whole picture; never anything read past the cut.
TEST(RunLengthBmp, EveryCutOfAFileGivesNothingOrTheWholePicture)
{
    for (const char* name : { "rle8.bmp", "rle4.bmp" }) {
        const Bytes file = ReadFixture(name);
        ASSERT_FALSE(file.empty()) << name;
        const auto whole = CBitmap::FromBmp(file);
        ASSERT_NE(whole, nullptr) << name;
        for (size_t size = 0; size < file.size(); ++size) {
            // A copy of exactly the cut size, so a read past it is a read past the allocation.
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
            const auto bitmap = CBitmap::FromBmp(cut);
            if (bitmap) {
                EXPECT_EQ(Rows(*bitmap), Rows(*whole)) << name << " cut at " << size;
            }
        }
    }
}

} // namespace
