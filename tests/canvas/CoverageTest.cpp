// Glyph coverage blended onto the canvas: the fast paths (empty runs skipped, solid runs copied,
// four pixels blended in one step) must give exactly the weighted average, rounded, everywhere.
#include "CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the tests the back end's glyph primitive.
class CCoverageDC : public CRasterDC {
public:
    using CRasterDC::CRasterDC;
    using CRasterDC::DrawCoverage;
};

// The colour a pixel takes under coverage `alpha`, channel by channel, from the rule alone.
COLORREF Expected(COLORREF under, COLORREF over, int alpha)
{
    auto channel = [alpha](int u, int o) { return (u * (255 - alpha) + o * alpha + 127) / 255; };
    return RGB(channel(GetRValue(under), GetRValue(over)), channel(GetGValue(under), GetGValue(over)),
        channel(GetBValue(under), GetBValue(over)));
}

// The background varies per pixel, so a pixel written from its neighbour's value would show.
COLORREF Background(int x, int y)
{
    return RGB((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71 + 90) & 0xFF, (x * 113 + y * 3 + 200) & 0xFF);
}

TEST(CRasterDC, CoverageBlendsEveryPixelByItsOwnWeight)
{
    struct Case {
        int x, y, width, height;
        const char* what;
    };
    const Case cases[] = {
        { 3, 2, 1, 3, "one column" },
        { 3, 2, 4, 3, "one block of four" },
        { 3, 2, 7, 4, "a block and a tail of three" },
        { 0, 0, 13, 5, "three blocks and one" },
        { -5, 1, 12, 3, "cut at the left edge" },
        { 14, -2, 9, 6, "cut at the right and top edges" },
        { 2, 8, 16, 6, "cut at the bottom edge" },
    };
    // Rows mixing empty, solid and partial runs of every length.
    const unsigned char rows[][16] = {
        { 0, 0, 0, 0, 255, 255, 255, 255, 0, 128, 0, 0, 1, 254, 255, 0 },
        { 17, 34, 51, 68, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255 },
        { 255, 0, 255, 0, 200, 200, 200, 200, 255, 255, 255, 1, 0, 0, 0, 0 },
        { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
        { 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255 },
        { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 },
    };
    const COLORREF ink = RGB(255, 20, 148);
    for (const Case& c : cases) {
        constexpr int kWidth = 20;
        constexpr int kHeight = 12;
        CBitmap bitmap(kWidth, kHeight);
        CCoverageDC dc(&bitmap);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                dc.SetPixel(x, y, Background(x, y));
        // Coverage with a pitch wider than the glyph, as a glyph seen through a clip has.
        constexpr int kPitch = 18;
        std::vector<unsigned char> coverage(size_t(kPitch) * c.height, 99);
        for (int row = 0; row < c.height; ++row)
            for (int col = 0; col < c.width; ++col)
                coverage[size_t(row) * kPitch + col] = rows[row % 6][col];
        dc.DrawCoverage(c.x, c.y, c.width, c.height, coverage.data(), kPitch, ink);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
                const COLORREF expected = inside
                    ? Expected(Background(x, y), ink, coverage[size_t(y - c.y) * kPitch + (x - c.x)])
                    : Background(x, y);
                ASSERT_EQ(dc.GetPixel(x, y), expected) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(CRasterDC, CoverageOfEveryWeightOverEveryShade)
{
    // Each weight from 0 to 255 over backgrounds from black to white, in runs of four so every
    // weight goes through the four-pixel step, and singly through the tail.
    const COLORREF inks[] = { RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 20, 148), RGB(0, 101, 0) };
    for (COLORREF ink : inks) {
        for (int shade = 0; shade < 256; shade += 51) {
            CBitmap bitmap(257, 1);
            CCoverageDC dc(&bitmap);
            const COLORREF under = RGB(shade, 255 - shade, shade / 2);
            for (int x = 0; x < 257; ++x)
                dc.SetPixel(x, 0, under);
            std::vector<unsigned char> coverage(257);
            for (int x = 0; x < 257; ++x)
                coverage[size_t(x)] = static_cast<unsigned char>(x < 256 ? x : 77);
            dc.DrawCoverage(0, 0, 257, 1, coverage.data(), 257, ink);
            for (int x = 0; x < 257; ++x)
                ASSERT_EQ(dc.GetPixel(x, 0), Expected(under, ink, coverage[size_t(x)]))
                    << "weight " << int(coverage[size_t(x)]) << " shade " << shade << " ink " << std::hex
                    << ink;
        }
    }
}

} // namespace
