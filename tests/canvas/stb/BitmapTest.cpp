/*
 * Tests BMP decoding and the compiled-in resource table. MakeBmp writes BMP files byte by byte,
 * little-endian through Put, so every decoded pixel can be checked against TestColour.
 * MalformedInputGivesNull corrupts such files at fixed header offsets and expects null. File
 * loading is checked in a temporary folder holding a picture, a subfolder, an empty file, a
 * missing name and a named pipe. The resource tests look up the heart image by symbolic id and by
 * "#131", and check that repeated loads share decoded pixels while writes stay private.
 */
#include "canvas/CBitmap.h"
#include "canvas/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low `size` bytes of value, least significant first, as BMP stores integers; Put(b,
// 0x1234, 2) adds 0x34 then 0x12.
void Put(Bytes& b, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The expected colour of pixel (x, y) of the test images, as 0x00RRGGBB.
std::uint32_t TestColour(int x, int y)
{
    // The channels x*50 and y*70 stay below 256 only for x up to 5 and y up to 3, which bounds the
    // test image sizes.
    return (std::uint32_t(x * 50) << 16) | (std::uint32_t(y * 70) << 8) | 0x33;
}

// A BMP file image of `width` x `height` holding TestColour, at 24 bits per pixel or through a
// 256-colour palette, its rows stored bottom-up or (negative height) top-down.
Bytes MakeBmp(int width, int height, int bitsPerPixel, bool topDown)
{
    const int paletteSize = bitsPerPixel == 8 ? 256 : 0;
    // Rows are padded to a multiple of 4 bytes: width 5 at 24 bits is 120 bits, so (120 + 31) / 32
    // * 4 = 16 bytes, with one padding byte.
    const int stride = (width * bitsPerPixel + 31) / 32 * 4;
    // Pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry.
    const std::uint32_t pixelsAt = 14 + 40 + 4 * paletteSize;
    Bytes b { 'B', 'M' };
    Put(b, pixelsAt + stride * height, 4);
    Put(b, 0, 4);
    Put(b, pixelsAt, 4);
    Put(b, 40, 4);
    Put(b, static_cast<std::uint32_t>(width), 4);
    Put(b, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(bitsPerPixel), 2);
    Put(b, 0, 4); // uncompressed
    Put(b, static_cast<std::uint32_t>(stride * height), 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, static_cast<std::uint32_t>(paletteSize), 4);
    Put(b, 0, 4);
    // Palette entry i is the colour of pixel (i % width, i / width); the rest are grey.
    for (int i = 0; i < paletteSize; ++i) {
        const std::uint32_t colour = i < width * height ? TestColour(i % width, i / width) : 0x808080;
        Put(b, colour, 4); // blue, green, red, reserved
    }
    for (int row = 0; row < height; ++row) {
        // Bottom-up files store the image's last row first.
        const int y = topDown ? row : height - 1 - row;
        const size_t start = b.size();
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 8)
                b.push_back(static_cast<unsigned char>(y * width + x));
            else
                Put(b, TestColour(x, y), 3);
        }
        // Zero-fills the row up to the stride.
        b.resize(start + stride, 0);
    }
    return b;
}

void ExpectTestImage(const CBitmap* bitmap, int width, int height, const char* what)
{
    ASSERT_NE(bitmap, nullptr) << what;
    ASSERT_EQ(bitmap->Width(), width) << what;
    ASSERT_EQ(bitmap->Height(), height) << what;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(bitmap->Pixels()[y * width + x], TestColour(x, y)) << what << " at " << x << "," << y;
}

TEST(CBitmap, DecodesPalettedAndTrueColourBmps)
{
    struct Case {
        int width, height, bits;
        bool topDown;
        const char* what;
    };
    const Case cases[] = {
        { 5, 3, 24, false, "24-bit bottom-up, rows padded" },
        { 4, 2, 24, true, "24-bit top-down" },
        { 5, 3, 8, false, "8-bit paletted bottom-up, rows padded" },
        { 3, 4, 8, true, "8-bit paletted top-down" },
    };
    for (const Case& c : cases) {
        const Bytes file = MakeBmp(c.width, c.height, c.bits, c.topDown);
        ExpectTestImage(CBitmap::FromBmp(file).get(), c.width, c.height, c.what);
    }
}

TEST(CBitmap, MalformedInputGivesNull)
{
    const Bytes good = MakeBmp(5, 3, 24, false);
    Bytes truncated(good.begin(), good.end() - 7);
    Bytes headerOnly(good.begin(), good.begin() + 54);
    Bytes notBmp = good;
    notBmp[0] = 'P';
    Bytes huge = MakeBmp(2, 2, 24, false);
    huge[18] = huge[19] = huge[20] = 0; // width 0x40000000 ...
    huge[21] = 0x40;
    huge[22] = huge[23] = huge[24] = 0; // ... by 0x40000000
    huge[25] = 0x40;
    Bytes garbage { 'B', 'M' };
    // A fixed seed makes the random bytes the same on every run.
    std::srand(7);
    for (int i = 0; i < 300; ++i)
        garbage.push_back(static_cast<unsigned char>(std::rand()));
    Bytes zeroWidth = MakeBmp(2, 2, 24, false);
    // Byte 18 is the low byte of the width field, so the width 2 becomes 0.
    zeroWidth[18] = 0;
    // A tiny file whose header names an unknown compression and a 64-megapixel image: the decoder
    // would read it as uncompressed zeros and allocate hundreds of megabytes.
    Bytes unknownCompression = MakeBmp(32, 2, 24, false);
    unknownCompression[22] = unknownCompression[23] = 0; // height 0x00200000
    unknownCompression[24] = 0x20;
    unknownCompression[25] = 0;
    unknownCompression[30] = 0x20; // compression 0xB3030020
    unknownCompression[31] = 0x00;
    unknownCompression[32] = 0x03;
    unknownCompression[33] = 0xB3;
    const struct {
        const Bytes& bytes;
        const char* what;
    } cases[] = {
        { Bytes {}, "empty" },
        { Bytes { 'B', 'M' }, "signature only" },
        { headerOnly, "headers without pixels" },
        { truncated, "pixels cut short" },
        { notBmp, "another signature" },
        { huge, "a header asking for a gigantic image" },
        { garbage, "random bytes after the signature" },
        { zeroWidth, "no width" },
        { unknownCompression, "an unknown compression with a gigantic size" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBitmap::FromBmp(c.bytes), nullptr) << c.what;
}

struct TempFolder {
    std::string path;
    TempFolder()
    {
        char name[] = "/tmp/canvas-test-XXXXXX";
        // mkdtemp fills in the XXXXXX in place and returns the buffer; path copies it before name
        // goes out of scope.
        path = mkdtemp(name);
    }
    // Removes the whole tree, including the subfolder and the pipe.
    ~TempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
};

TEST(CBitmap, FromBmpFileReadsTheFileAndRefusesWhatIsNoPicture)
{
    TempFolder folder;
    const std::string picture = folder.path + "/0.bmp";
    const Bytes file = MakeBmp(5, 3, 8, false);
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    ExpectTestImage(CBitmap::FromBmpFile(picture.c_str()).get(), 5, 3, picture.c_str());

    // A directory carrying a picture's name must be refused, not read.
    const std::string subfolder = folder.path + "/1.bmp";
    ASSERT_EQ(mkdir(subfolder.c_str(), 0700), 0);
    const std::string empty = folder.path + "/2.bmp";
    std::ofstream(empty).close();
    const std::string missing = folder.path + "/3.bmp";
    // A named pipe in a picture's place would block the open, and the start, forever.
    const std::string pipe = folder.path + "/4.bmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : { subfolder, empty, missing, pipe })
        EXPECT_EQ(CBitmap::FromBmpFile(path.c_str()), nullptr) << path;
    EXPECT_EQ(CBitmap::FromBmpFile(nullptr), nullptr);
}

TEST(Resources, TheHeartImageIsCompiledIn)
{
    EXPECT_FALSE(FindResource(IDB_HEARTS).empty());
    // Both names must yield the very same bytes, not two equal copies.
    EXPECT_EQ(FindResource(IDB_HEARTS).data(), FindResource("#131").data());
    std::unique_ptr<CBitmap> hearts = LoadBitmapResource(IDB_HEARTS);
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->Width(), 80);
    EXPECT_EQ(hearts->Height(), 112);
    // Row 0 holds masks: pure black or pure white only.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t p = hearts->Pixels()[y * 80 + x];
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
        }
    }
}

TEST(Resources, LoadingAResourceAgainSharesTheDecodedPixels)
{
    std::unique_ptr<CBitmap> first = LoadBitmapResource(IDB_HEARTS);
    std::unique_ptr<CBitmap> second = LoadBitmapResource("#131");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Equal pointers mean both loads share one decoded pixel buffer.
    EXPECT_EQ(first->Pixels(), second->Pixels());
    // Drawing into one copy leaves the cached image as it was.
    const std::uint32_t before = first->Pixels()[0];
    // Flipping the colour bits of one copy must not reach the cache, so a fresh load still sees
    // the original value.
    first->MutablePixels()[0] = before ^ 0xFFFFFF;
    EXPECT_EQ(LoadBitmapResource(IDB_HEARTS)->Pixels()[0], before);
}

TEST(Resources, UnknownNamesFindNothing)
{
    // "#13" is a prefix of "#131", so names must match whole.
    for (const char* name : { "#999", "Data/picture/0.bmp", "", "#13" }) {
        EXPECT_TRUE(FindResource(name).empty()) << name;
        EXPECT_EQ(LoadBitmapResource(name), nullptr) << name;
    }
}

} // namespace
