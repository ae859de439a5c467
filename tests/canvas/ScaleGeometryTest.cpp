// The raster back end at a device scale: the core's logical coordinates go to device pixels, each
// edge to the nearest device edge. At 2 every logical pixel is 2 x 2 device pixels; at 1.5 a logical
// pixel is one or two device pixels wide by turns (even coordinates start on a device edge, odd ones
// in the middle of a device pixel, rounded up). The expected rectangles below are worked out by hand
// from that rule.
#include "CanvasTestSupport.h"

#include "canvas/raster/CScaledPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 60);

// A white device canvas for a logical width x height at `scale`.
struct ScaledCanvas {
    CBitmap bitmap;
    CRasterDC dc;

    ScaledCanvas(int deviceWidth, int deviceHeight, double scale)
        : bitmap(deviceWidth, deviceHeight)
        , dc(&bitmap, scale)
    {
    }
    COLORREF Device(int x, int y) const { return ColorrefFromPixel(bitmap.Pixels()[y * bitmap.Width() + x]); }
};

// Every device pixel is `colour` inside `rc` (device pixels) and white outside.
void ExpectOnly(const ScaledCanvas& canvas, const RECT& rc, COLORREF colour, const char* what)
{
    for (int y = 0; y < canvas.bitmap.Height(); ++y) {
        for (int x = 0; x < canvas.bitmap.Width(); ++x) {
            const bool inside = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
            ASSERT_EQ(canvas.Device(x, y), inside ? colour : kWhite)
                << what << " at device " << x << "," << y;
        }
    }
}

TEST(ScaledRaster, FilledRectanglesGoToTheNearestDeviceEdges)
{
    struct Case {
        double scale;
        RECT logical;
        RECT device;
        const char* what;
    };
    const Case cases[] = {
        { 2, { 3, 4, 10, 7 }, { 6, 8, 20, 14 }, "every edge doubled" },
        { 2, { 0, 0, 1, 1 }, { 0, 0, 2, 2 }, "one pixel at 2" },
        { 1.5, { 3, 4, 10, 7 }, { 5, 6, 15, 11 }, "odd edges rounded up at 1.5" },
        { 1.5, { 0, 0, 1, 1 }, { 0, 0, 2, 2 }, "an even pixel at 1.5 takes two" },
        { 1.5, { 1, 1, 2, 2 }, { 2, 2, 3, 3 }, "an odd pixel at 1.5 takes one" },
        { 1.25, { 1, 1, 3, 3 }, { 1, 1, 4, 4 }, "at 1.25" },
        { 2, { -3, -3, 2, 1 }, { 0, 0, 4, 2 }, "cut at the top-left edges" },
        { 1.5, { 10, 10, 40, 40 }, { 15, 15, 30, 30 }, "cut at the far edges" },
        { 2, { 5, 5, 5, 9 }, { 0, 0, 0, 0 }, "empty" },
    };
    for (const Case& c : cases) {
        ScaledCanvas canvas(30, 30, c.scale);
        CBrush brush(kInk);
        canvas.dc.FillRect(&c.logical, &brush);
        ExpectOnly(canvas, c.device, kInk, c.what);
    }
}

TEST(ScaledRaster, AdjacentRectanglesMeetWithoutGapOrOverlap)
{
    // Three rectangles that tile a region in logical pixels, filled in turn: on the device they must
    // tile it too. An overlap would show as the later colour inside an earlier rectangle's device
    // rectangle, a gap as white.
    struct Case {
        double scale;
        int x0, x1, x2, y0, y1, y2; // A = (x0,y0)-(x1,y1), B = (x1,y0)-(x2,y1), C = (x0,y1)-(x2,y2)
    };
    const Case cases[] = {
        { 1.5, 2, 5, 9, 2, 6, 8 },
        { 1.5, 1, 4, 7, 3, 4, 9 },
        { 2, 1, 2, 3, 1, 2, 5 },
        { 1.25, 1, 2, 7, 3, 5, 6 },
        { 1.75, 0, 3, 4, 1, 2, 7 },
        { 2.5, 1, 2, 3, 1, 2, 3 },
        { 3, 0, 1, 2, 0, 1, 2 },
    };
    const COLORREF a = RGB(255, 0, 0);
    const COLORREF b = RGB(0, 0, 255);
    const COLORREF c = RGB(0, 160, 0);
    for (const Case& k : cases) {
        ScaledCanvas canvas(40, 40, k.scale);
        CBrush brushA(a), brushB(b), brushC(c);
        const RECT ra { k.x0, k.y0, k.x1, k.y1 };
        const RECT rb { k.x1, k.y0, k.x2, k.y1 };
        const RECT rc { k.x0, k.y1, k.x2, k.y2 };
        canvas.dc.FillRect(&ra, &brushA);
        canvas.dc.FillRect(&rb, &brushB);
        canvas.dc.FillRect(&rc, &brushC);
        auto edge = [&](int v) { return static_cast<int>(std::floor(v * k.scale + 0.5)); };
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                COLORREF expected = kWhite;
                if (x >= edge(k.x0) && x < edge(k.x1) && y >= edge(k.y0) && y < edge(k.y1))
                    expected = a;
                else if (x >= edge(k.x1) && x < edge(k.x2) && y >= edge(k.y0) && y < edge(k.y1))
                    expected = b;
                else if (x >= edge(k.x0) && x < edge(k.x2) && y >= edge(k.y1) && y < edge(k.y2))
                    expected = c;
                ASSERT_EQ(canvas.Device(x, y), expected)
                    << "scale " << k.scale << " at device " << x << "," << y;
            }
        }
        // The union is one solid block: no device pixel inside it is white.
        for (int y = edge(k.y0); y < edge(k.y2); ++y)
            for (int x = edge(k.x0); x < edge(k.x2); ++x)
                ASSERT_NE(canvas.Device(x, y), kWhite)
                    << "gap at scale " << k.scale << " at " << x << "," << y;
    }
}

TEST(ScaledRaster, FramesAndLinesAreOneScaledPixelWide)
{
    // Widths in device pixels of each side of a frame and of a line, as the rule gives them.
    struct Case {
        double scale;
        RECT frame;
        int left, right, top, bottom;
    };
    const Case cases[] = {
        { 2, { 10, 10, 20, 20 }, 2, 2, 2, 2 },
        { 1.5, { 10, 10, 20, 20 }, 2, 1, 2, 1 }, // sides at 10 and 19
        { 1.5, { 11, 11, 21, 21 }, 1, 2, 1, 2 }, // sides at 11 and 20
        { 3, { 2, 3, 6, 9 }, 3, 3, 3, 3 },
    };
    for (const Case& c : cases) {
        ScaledCanvas canvas(80, 80, c.scale);
        CBrush brush(kInk);
        canvas.dc.FrameRect(&c.frame, &brush);
        auto edge = [&](int v) { return static_cast<int>(std::floor(v * c.scale + 0.5)); };
        const int l = edge(c.frame.left), r = edge(c.frame.right), t = edge(c.frame.top),
                  b = edge(c.frame.bottom);
        // Along the middle row and column of the frame: ink only on its sides, as wide as stated.
        const int midY = (t + b) / 2;
        const int midX = (l + r) / 2;
        for (int x = 0; x < 80; ++x) {
            const bool side = (x >= l && x < l + c.left) || (x >= r - c.right && x < r);
            EXPECT_EQ(canvas.Device(x, midY), side ? kInk : kWhite) << c.scale << " row at " << x;
        }
        for (int y = 0; y < 80; ++y) {
            const bool side = (y >= t && y < t + c.top) || (y >= b - c.bottom && y < b);
            EXPECT_EQ(canvas.Device(midX, y), side ? kInk : kWhite) << c.scale << " column at " << y;
        }
    }

    struct LineCase {
        double scale;
        POINT from, to;
        RECT device;
    };
    const LineCase lines[] = {
        { 2, { 2, 5 }, { 9, 5 }, { 4, 10, 18, 12 } },
        { 2, { 9, 5 }, { 2, 5 }, { 6, 10, 20, 12 } }, // leftwards: from 9 down to 3
        { 1.5, { 2, 5 }, { 9, 5 }, { 3, 8, 14, 9 } },
        { 1.5, { 4, 1 }, { 4, 8 }, { 6, 2, 8, 12 } },
    };
    for (const LineCase& c : lines) {
        CPen pen(kInk); // outlives the context it is selected into
        ScaledCanvas canvas(30, 30, c.scale);
        canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(c.from.x, c.from.y);
        canvas.dc.LineTo(c.to.x, c.to.y);
        ExpectOnly(canvas, c.device, kInk, "line");
    }
}

TEST(ScaledRaster, PixelsAreLogicalPixels)
{
    ScaledCanvas canvas(800, 600, 1.25); // 640 x 480 logical
    EXPECT_EQ(canvas.dc.SetPixel(639, 479, kInk), kInk);
    EXPECT_EQ(canvas.dc.GetPixel(639, 479), kInk);
    EXPECT_EQ(canvas.Device(799, 599), kInk); // 639 goes to 799 (798.75), 640 to 800
    EXPECT_EQ(canvas.dc.SetPixel(640, 0, kInk), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.dc.GetPixel(0, 480), 0xFFFFFFFFu);
    ScaledCanvas doubled(8, 8, 2);
    doubled.dc.SetPixel(1, 2, kInk);
    ExpectOnly(doubled, RECT { 2, 4, 4, 6 }, kInk, "a pixel at 2");
}

TEST(ScaledRaster, ScaleIsKeptBetweenOneAndThree)
{
    CBitmap bitmap(4, 4);
    struct Case {
        double asked, kept;
    };
    const Case cases[] = { { 0.5, 1 }, { 1, 1 }, { 1.5, 1.5 }, { 3, 3 }, { 7, 3 },
        { std::numeric_limits<double>::quiet_NaN(), 1 }, { std::numeric_limits<double>::infinity(), 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(CRasterDC(&bitmap, c.asked).Scale(), c.kept) << c.asked;
}

// A 4 x 4 sprite on an 8 x 4 sheet (mask left, image right), drawn at (3, 2) with the mask ORed
// and the image ANDed, on a background that varies per logical pixel.
void DrawSprite(CRasterDC& dc, CBitmap& sheet)
{
    auto memory = dc.CreateCompatibleDC();
    CBitmap* previous = memory->SelectObject(&sheet);
    dc.BitBlt(3, 2, 4, 4, memory.get(), 0, 0, SRCPAINT);
    dc.BitBlt(3, 2, 4, 4, memory.get(), 4, 0, SRCAND);
    dc.BitBlt(8, 1, 3, 2, memory.get(), 5, 1, SRCCOPY);
    memory->SelectObject(previous);
}

TEST(ScaledRaster, BitmapsOfMemoryContextsAreDrawnByWholePixels)
{
    const bool shape[4][4] = { { 0, 1, 1, 0 }, { 1, 1, 1, 1 }, { 0, 1, 1, 0 }, { 0, 0, 1, 0 } };
    CBitmap sheet(8, 4);
    {
        // Let go before the sheet goes into a memory context: a bitmap is in one context at a time.
        CRasterDC sheetDc(&sheet);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                sheetDc.SetPixel(x, y, shape[y][x] ? RGB(255, 255, 255) : RGB(0, 0, 0));
                sheetDc.SetPixel(4 + x, y, shape[y][x] ? RGB(250, 40, 10 * x + y) : RGB(255, 255, 255));
            }
        }
    }
    auto background = [](int x, int y) { return RGB(20 * x, 30 * y, 90); };
    TestCanvas reference(12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            reference.dc.SetPixel(x, y, background(x, y));
    DrawSprite(reference.dc, sheet);

    for (double scale : { 1.5, 2.0, 1.25 }) {
        auto edge = [&](int v) { return static_cast<int>(std::floor(v * scale + 0.5)); };
        ScaledCanvas canvas(edge(12), edge(8), scale);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                canvas.dc.SetPixel(x, y, background(x, y));
        DrawSprite(canvas.dc, sheet);
        // Each device pixel shows the 1x pixel of the logical pixel it lies in.
        for (int ly = 0; ly < 8; ++ly) {
            for (int lx = 0; lx < 12; ++lx) {
                for (int y = edge(ly); y < edge(ly + 1); ++y)
                    for (int x = edge(lx); x < edge(lx + 1); ++x)
                        ASSERT_EQ(canvas.Device(x, y), reference.dc.GetPixel(lx, ly))
                            << "scale " << scale << " logical " << lx << "," << ly << " device " << x << ","
                            << y;
            }
        }
    }
}

// A picture half black, half white: scaled smoothly its edge takes the greys between, and it is
// scaled once for a scale, not at every copy.
TEST(ScaledRaster, PicturesAreScaledSmoothlyOncePerScale)
{
    CBitmap picture(8, 4, 0x00FFFFFF);
    std::uint32_t* p = picture.MutablePixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p[y * 8 + x] = 0;
    picture.SetScaling(CBitmap::Scaling::Smooth);
    auto copy = [&](CRasterDC& dc) {
        auto memory = dc.CreateCompatibleDC();
        CBitmap* previous = memory->SelectObject(&picture);
        dc.BitBlt(0, 0, 8, 4, memory.get(), 0, 0, SRCCOPY);
        memory->SelectObject(previous);
    };
    CScaledPictures& scaled = CScaledPictures::Shared();
    const std::uint64_t before = scaled.CopiesMade();
    ScaledCanvas canvas(16, 8, 2);
    for (int pass = 0; pass < 3; ++pass)
        copy(canvas.dc);
    EXPECT_EQ(scaled.CopiesMade(), before + 1);
    // Far from the edge the colours are the picture's; at the edge (device 7 and 8) they mix.
    EXPECT_EQ(canvas.Device(2, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Device(13, 3), kWhite);
    for (int x : { 7, 8 }) {
        const int grey = GetRValue(canvas.Device(x, 3));
        EXPECT_GT(grey, 0) << x;
        EXPECT_LT(grey, 255) << x;
    }
    EXPECT_LT(GetRValue(canvas.Device(7, 3)), GetRValue(canvas.Device(8, 3)));

    // Another scale is another copy; pixels written after are another picture.
    ScaledCanvas other(12, 6, 1.5);
    copy(other.dc);
    EXPECT_EQ(scaled.CopiesMade(), before + 2);
    picture.MutablePixels()[0] = 0x00FF0000;
    copy(other.dc);
    EXPECT_EQ(scaled.CopiesMade(), before + 3);
    EXPECT_EQ(other.Device(0, 0), RGB(255, 0, 0));
}

TEST(ScaledRaster, BitmapsDrawnByPixelsAreNeverBlended)
{
    CBitmap chequer(4, 4);
    std::uint32_t* p = chequer.MutablePixels();
    for (int i = 0; i < 16; ++i)
        p[i] = ((i / 4 + i % 4) % 2) ? 0x00FFFFFF : 0;
    for (double scale : { 1.5, 2.0, 2.5 }) {
        ScaledCanvas canvas(12, 12, scale);
        auto memory = canvas.dc.CreateCompatibleDC();
        CBitmap* previous = memory->SelectObject(&chequer);
        canvas.dc.BitBlt(0, 0, 4, 4, memory.get(), 0, 0, SRCCOPY);
        memory->SelectObject(previous);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_TRUE(canvas.Device(x, y) == RGB(0, 0, 0) || canvas.Device(x, y) == kWhite)
                    << scale << " at " << x << "," << y;
    }
}

} // namespace
