/*
 * Tests the raster drawing context at a scale of one against the GDI conventions the core expects:
 * how a pixel is stored, what happens off the surface or with no bitmap, half-open rectangles,
 * lines that stop short of their end point, selection returning the previous object, raster
 * operations in BitBlt, and bitmaps that share pixels. Each case builds a fresh canvas, draws,
 * then reads every pixel back through GetPixel or the raw buffer. Pixels a test does not draw must
 * still read as white.
 */
#include "CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

// An untouched TestCanvas pixel reads as this, so DrawnPixels counts any other colour as drawn.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 60);

TEST(CRasterDC, PixelsAreStoredAsRgb32)
{
    TestCanvas canvas(4, 4);
    CRasterDC& dc = canvas.dc;
    // SetPixel answers the colour it wrote.
    EXPECT_EQ(dc.SetPixel(1, 2, RGB(0x12, 0x34, 0x56)), RGB(0x12, 0x34, 0x56));
    // The shell shows the buffer as QImage::Format_RGB32: red in bits 16 to 23.
    EXPECT_EQ(canvas.bitmap.Pixels()[2 * 4 + 1], 0x00123456u);
    EXPECT_EQ(dc.GetPixel(1, 2), RGB(0x12, 0x34, 0x56));
}

TEST(CRasterDC, PixelsOutsideTheSurfaceAreIgnored)
{
    struct Case {
        int x, y;
    };
    // Cases step just past each side: x 4 equals the width and y 3 the height. The last case puts
    // both coordinates far out of range.
    const Case cases[] = { { -1, 0 }, { 0, -1 }, { 4, 0 }, { 0, 3 }, { 4, 3 }, { -100000, 100000 } };
    for (const Case& c : cases) {
        TestCanvas canvas(4, 3);
        // A fresh bitmap of the same size stands for the canvas before the call, so SamePixels
        // shows that nothing was written.
        CBitmap before(4, 3);
        // Off the surface both calls answer 0xFFFFFFFF rather than a colour.
        EXPECT_EQ(canvas.dc.SetPixel(c.x, c.y, kInk), 0xFFFFFFFFu) << c.x << "," << c.y;
        EXPECT_EQ(canvas.dc.GetPixel(c.x, c.y), 0xFFFFFFFFu) << c.x << "," << c.y;
        EXPECT_TRUE(SamePixels(canvas.bitmap, before)) << c.x << "," << c.y;
    }
}

TEST(CRasterDC, AContextWithoutBitmapDrawsNothing)
{
    // A default context has no bitmap selected. Every drawing call below must do nothing, and the
    // pixel calls answer 0xFFFFFFFF.
    CRasterDC dc;
    RECT rc { 0, 0, 10, 10 };
    CBrush brush(kInk);
    dc.FillRect(&rc, &brush);
    dc.FrameRect(&rc, &brush);
    dc.MoveTo(0, 0);
    dc.LineTo(5, 5);
    dc.TextOut(0, 0, "abc");
    EXPECT_EQ(dc.SetPixel(0, 0, kInk), 0xFFFFFFFFu);
    EXPECT_EQ(dc.GetPixel(0, 0), 0xFFFFFFFFu);
}

TEST(PtInRect, RightAndBottomEdgesAreOutside)
{
    // The rectangle is half-open: left and top are inside, right and bottom are not, so x 30 with
    // right 30 is outside.
    const RECT rc { 10, 20, 30, 40 };
    struct Case {
        POINT pt;
        bool inside;
    };
    const Case cases[] = {
        { { 10, 20 }, true }, // top-left corner
        { { 29, 39 }, true }, // last pixel inside
        { { 30, 39 }, false }, // right edge
        { { 29, 40 }, false }, // bottom edge
        { { 9, 25 }, false }, // left of it
        { { 15, 19 }, false }, // above it
    };
    for (const Case& c : cases)
        EXPECT_EQ(PtInRect(&rc, c.pt), c.inside) << c.pt.x << "," << c.pt.y;
}

TEST(CDC, FillRectCoversTheRectangleWithoutItsRightAndBottomEdges)
{
    struct Case {
        RECT rc;
        const char* what;
    };
    // The empty case (left equals right) and the inverted case (left 9, right 4) both draw
    // nothing, because no x satisfies 9 <= x < 4.
    const Case cases[] = {
        { { 2, 3, 7, 5 }, "inside" },
        { { -5, -5, 3, 2 }, "over the top-left edges" },
        { { 25, 15, 40, 40 }, "over the bottom-right edges" },
        { { 5, 5, 5, 9 }, "empty" },
        { { 9, 5, 4, 9 }, "inverted" },
    };
    for (const Case& c : cases) {
        TestCanvas canvas(30, 20);
        CBrush brush(kInk);
        canvas.dc.FillRect(&c.rc, &brush);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                // The same half-open test covers the clipped cases, since only pixels on the
                // canvas are checked.
                const bool inside = x >= c.rc.left && x < c.rc.right && y >= c.rc.top && y < c.rc.bottom;
                ASSERT_EQ(canvas.dc.GetPixel(x, y), inside ? kInk : kWhite)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(CDC, FrameRectDrawsOnePixelAlongTheInsideEdge)
{
    struct Case {
        RECT rc;
        const char* what;
    };
    // For a one-pixel-wide or two-by-two frame, every inside pixel is on an edge, so the whole
    // area is inked.
    const Case cases[] = {
        { { 10, 10, 20, 20 }, "square" },
        { { 3, 4, 4, 12 }, "one pixel wide" },
        { { 3, 4, 12, 5 }, "one pixel high" },
        { { 5, 5, 7, 7 }, "two by two" },
        { { 5, 5, 5, 9 }, "empty" },
        { { -3, -3, 8, 8 }, "over the canvas edge" },
    };
    for (const Case& c : cases) {
        TestCanvas canvas(30, 30);
        CBrush brush(kInk);
        canvas.dc.FrameRect(&c.rc, &brush);
        const RECT& r = c.rc;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                // An edge pixel is the first or last column or row inside the rectangle.
                const bool edge
                    = inside && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
                ASSERT_EQ(canvas.dc.GetPixel(x, y), edge ? kInk : kWhite)
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

// Collects the coordinates of every non-white pixel into an ordered set, so the drawn pixels can
// be compared with an expected set whatever order they were drawn in.
std::set<std::pair<int, int>> DrawnPixels(const CRasterDC& dc, int width, int height)
{
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (dc.GetPixel(x, y) != kWhite)
                drawn.insert({ x, y });
        }
    }
    return drawn;
}

TEST(CDC, LineToDrawsUpToButNotIncludingTheEndPoint)
{
    struct Case {
        POINT from, to;
        const char* what;
    };
    const Case cases[] = {
        { { 2, 3 }, { 9, 3 }, "rightwards" },
        { { 9, 3 }, { 2, 3 }, "leftwards" },
        { { 4, 1 }, { 4, 8 }, "downwards" },
        { { 4, 8 }, { 4, 1 }, "upwards" },
        { { 1, 1 }, { 7, 7 }, "diagonal down-right" },
        { { 7, 7 }, { 1, 1 }, "diagonal up-left" },
        { { 1, 8 }, { 8, 1 }, "diagonal up-right" },
        { { 0, 0 }, { 11, 3 }, "shallow" },
        { { 10, 0 }, { 7, 11 }, "steep" },
        { { 3, 3 }, { 4, 3 }, "one pixel" },
        { { 3, 3 }, { 3, 3 }, "no length" },
    };
    for (const Case& c : cases) {
        TestCanvas canvas(16, 16);
        CPen pen(kInk);
        // The pen is declared after the canvas and dies first, so it is deselected at the end of
        // each case rather than being destroyed while still selected.
        CPen* previous = canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(c.from.x, c.from.y);
        canvas.dc.LineTo(c.to.x, c.to.y);
        canvas.dc.SelectObject(previous);
        // LineTo moves the current position to the end point even though it does not draw that
        // pixel.
        EXPECT_EQ(canvas.dc.GetCurrentPosition().x, c.to.x) << c.what;
        EXPECT_EQ(canvas.dc.GetCurrentPosition().y, c.to.y) << c.what;

        // A pixel per step along the major axis, from the start point up to the end point, each
        // within half a pixel of the ideal line.
        const auto drawn = DrawnPixels(canvas.dc, 16, 16);
        const int dx = c.to.x - c.from.x;
        const int dy = c.to.y - c.from.y;
        // The pixel count is the length along the major axis. From 0,0 to 11,3 that gives 11
        // pixels, x 0 to 10; a line of no length draws none.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        ASSERT_EQ(drawn.size(), size_t(steps)) << c.what;
        if (steps == 0)
            continue;
        EXPECT_TRUE(drawn.count({ c.from.x, c.from.y })) << c.what;
        EXPECT_FALSE(drawn.count({ c.to.x, c.to.y })) << c.what;
        for (const auto& [x, y] : drawn) {
            // Equal dx and dy (the diagonals) take the first branch. Either branch measures the
            // minor coordinate against the ideal line.
            if (std::abs(dx) >= std::abs(dy)) {
                // Example: in the shallow case at x 4 the ideal y is 3 * 4 / 11 = 1.09, so only y
                // 1 lies within half a pixel.
                const double ideal = c.from.y + double(dy) * (x - c.from.x) / dx;
                EXPECT_LE(std::abs(y - ideal), 0.5) << c.what << " at " << x << "," << y;
            } else {
                const double ideal = c.from.x + double(dx) * (y - c.from.y) / dy;
                EXPECT_LE(std::abs(x - ideal), 0.5) << c.what << " at " << x << "," << y;
            }
        }
    }
}

// Where the ideal line passes exactly between two pixels, the one above or to the left is drawn,
// whichever way the line runs.
TEST(CDC, LineToBreaksTiesUpAndLeft)
{
    using Pixels = std::set<std::pair<int, int>>;
    struct Case {
        POINT from, to;
        Pixels drawn;
    };
    // At x 2 in the first case the ideal y is exactly 0.5, so the test above accepts y 0 or y 1.
    // These sets pin it to y 0 (or x 0 in the steep cases), both from the start and from the end.
    const Case cases[] = {
        { { 0, 0 }, { 4, 1 }, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 1 } } }, // x 2 is half-way: y 0
        { { 4, 0 }, { 0, 1 }, { { 4, 0 }, { 3, 0 }, { 2, 0 }, { 1, 1 } } },
        { { 0, 1 }, { 4, 0 }, { { 0, 1 }, { 1, 1 }, { 2, 0 }, { 3, 0 } } },
        { { 0, 0 }, { 1, 4 }, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 3 } } }, // y 2 is half-way: x 0
        { { 1, 0 }, { 0, 4 }, { { 1, 0 }, { 1, 1 }, { 0, 2 }, { 0, 3 } } },
    };
    for (const Case& c : cases) {
        TestCanvas canvas(8, 8);
        CPen pen(kInk);
        CPen* previous = canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(c.from.x, c.from.y);
        canvas.dc.LineTo(c.to.x, c.to.y);
        canvas.dc.SelectObject(previous);
        EXPECT_EQ(DrawnPixels(canvas.dc, 8, 8), c.drawn)
            << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST(CDC, LineToContinuesFromTheLastEndPointInTheSelectedPen)
{
    // The pen is declared before the canvas, so it outlives the context and needs no deselecting.
    CPen pen(kInk); // outlives the context it is selected into
    TestCanvas canvas(10, 10);
    canvas.dc.SelectObject(&pen);
    canvas.dc.MoveTo(1, 1);
    // The first line draws x 1 to 4. The second starts at 5,1, so the corner is drawn by the
    // second line.
    canvas.dc.LineTo(5, 1);
    canvas.dc.LineTo(5, 4);
    // The corner is the second line's start point, so it is drawn; the final end point is not.
    EXPECT_EQ(canvas.dc.GetPixel(5, 1), kInk);
    EXPECT_EQ(canvas.dc.GetPixel(5, 3), kInk);
    EXPECT_EQ(canvas.dc.GetPixel(5, 4), kWhite);
}

TEST(CDC, SelectObjectReturnsThePreviousObject)
{
    TestCanvas canvas(2, 2);
    CPen first(kInk);
    CPen second(kWhite);
    // A fresh context has no pen, so the first selection returns null. Selecting null then returns
    // the last pen. The defaults are an OPAQUE background mode and black text.
    EXPECT_EQ(canvas.dc.SelectObject(&first), nullptr);
    EXPECT_EQ(canvas.dc.SelectObject(&second), &first);
    EXPECT_EQ(canvas.dc.SelectObject(static_cast<CPen*>(nullptr)), &second);
    EXPECT_EQ(canvas.dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(canvas.dc.SetBkMode(OPAQUE), TRANSPARENT);
    EXPECT_EQ(canvas.dc.SetTextColor(kInk), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.SetTextColor(kWhite), kInk);
}

TEST(CDC, PrintJobCallsSucceedWithoutEffectOffAPrinter)
{
    TestCanvas canvas(3, 3);
    // Each call returns a positive value for success. The canvas stays as a fresh bitmap.
    EXPECT_GT(canvas.dc.StartDoc("doc"), 0);
    EXPECT_GT(canvas.dc.StartPage(), 0);
    EXPECT_GT(canvas.dc.EndPage(), 0);
    EXPECT_GT(canvas.dc.EndDoc(), 0);
    EXPECT_TRUE(SamePixels(canvas.bitmap, CBitmap(3, 3)));
}

// A 4 x 4 sprite: the mask is white where the sprite is and black around it; the image holds the
// sprite's colour there and white around it.
TEST(CRasterDC, MaskThenImageDrawsASpriteOverTheBackground)
{
    const COLORREF background = RGB(10, 120, 230);
    const COLORREF colour = RGB(250, 40, 0);
    const bool shape[4][4] = { { 0, 1, 1, 0 }, { 1, 1, 1, 1 }, { 0, 1, 1, 0 }, { 0, 0, 1, 0 } };
    CBitmap sheet(8, 4); // mask at x 0..3, image at x 4..7
    {
        // Let go before the sheet goes into the memory context: a bitmap is in one context at a time.
        CRasterDC sheetDc(&sheet);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                sheetDc.SetPixel(x, y, shape[y][x] ? RGB(255, 255, 255) : RGB(0, 0, 0));
                sheetDc.SetPixel(4 + x, y, shape[y][x] ? colour : RGB(255, 255, 255));
            }
        }
    }
    // The third argument fills the canvas with the background colour.
    TestCanvas canvas(10, 10, background);
    auto memory = canvas.dc.CreateCompatibleDC();
    CBitmap* previous = memory->SelectObject(&sheet);
    // The OR with the mask turns sprite pixels white and leaves the background as it is, since it
    // is ORed with black. The AND with the image then keeps the background, ANDed with white, and
    // turns white sprite pixels into the sprite's colour.
    EXPECT_TRUE(canvas.dc.BitBlt(3, 5, 4, 4, memory.get(), 0, 0, SRCPAINT));
    EXPECT_TRUE(canvas.dc.BitBlt(3, 5, 4, 4, memory.get(), 4, 0, SRCAND));
    // Restoring the previous bitmap returns the sheet, which shows the sheet was the one selected.
    EXPECT_EQ(memory->SelectObject(previous), &sheet);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inSprite = x >= 3 && x < 7 && y >= 5 && y < 9 && shape[y - 5][x - 3];
            ASSERT_EQ(canvas.dc.GetPixel(x, y), inSprite ? colour : background) << x << "," << y;
        }
    }
}

TEST(CRasterDC, RasterOperationsCombineSourceAndDestination)
{
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const COLORREF dst = RGB(0x0F, 0xF0, 0x33);
    const COLORREF src = RGB(0x3C, 0x3C, 0x55);
    // Worked by channel: OR gives 0x0F|0x3C = 0x3F, 0xF0|0x3C = 0xFC and 0x33|0x55 = 0x77. AND
    // gives 0x0C, 0x30 and 0x11.
    const Case cases[] = {
        { SRCCOPY, src },
        { SRCPAINT, RGB(0x3F, 0xFC, 0x77) },
        { SRCAND, RGB(0x0C, 0x30, 0x11) },
    };
    for (const Case& c : cases) {
        // The fill value is a raw stored pixel, hence the conversion from COLORREF.
        CBitmap source(1, 1, PixelFromColorref(src));
        // Declared after the source, so the context dies first and lets the bitmap go.
        CRasterDC memory;
        memory.SelectObject(&source);
        TestCanvas canvas(1, 1, dst);
        EXPECT_TRUE(canvas.dc.BitBlt(0, 0, 1, 1, &memory, 0, 0, c.rop));
        EXPECT_EQ(canvas.dc.GetPixel(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(CRasterDC, BitBltIsClippedAtBothSurfacesEdges)
{
    struct Case {
        int x, y, w, h, sx, sy;
        const char* what;
    };
    const Case cases[] = {
        { 1, 1, 3, 3, 0, 0, "inside both" },
        { -2, 1, 4, 4, 0, 0, "left of the destination" },
        { 1, -3, 4, 4, 0, 0, "above the destination" },
        { 4, 4, 4, 4, 0, 0, "past the destination's far edges" },
        { 0, 0, 4, 4, -2, -1, "left of and above the source" },
        { 0, 0, 6, 6, 2, 1, "past the source's far edges" },
        { -1, -1, 8, 8, -1, -1, "everything at once" },
        { 7, 0, 4, 4, 0, 0, "wholly outside the destination" },
        { 0, 0, 4, 4, 5, 0, "wholly outside the source" },
        { 0, 0, 0, 4, 0, 0, "no width" },
    };
    for (const Case& c : cases) {
        CBitmap source(5, 4);
        CRasterDC memory;
        memory.SelectObject(&source);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                memory.SetPixel(x, y, RGB(x * 40, y * 60, 1));
        TestCanvas canvas(6, 6);
        canvas.dc.BitBlt(c.x, c.y, c.w, c.h, &memory, c.sx, c.sy, SRCCOPY);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The source pixel a destination pixel would come from. It is copied only if it
                // lies inside both the destination rectangle and the 5 x 4 source. With x -2,
                // destination x 0 reads source x 2.
                const int fromX = x - c.x + c.sx;
                const int fromY = y - c.y + c.sy;
                const bool copied = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && fromX >= 0
                    && fromX < 5 && fromY >= 0 && fromY < 4;
                const COLORREF expected = copied ? RGB(fromX * 40, fromY * 60, 1) : kWhite;
                ASSERT_EQ(canvas.dc.GetPixel(x, y), expected) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(CRasterDC, BitBltFromAContextWithoutBitmapCopiesNothing)
{
    TestCanvas canvas(4, 4);
    auto memory = canvas.dc.CreateCompatibleDC();
    // With no bitmap in the source context, BitBlt fails and the canvas stays fresh.
    EXPECT_FALSE(canvas.dc.BitBlt(0, 0, 4, 4, memory.get(), 0, 0, SRCCOPY));
    EXPECT_TRUE(SamePixels(canvas.bitmap, CBitmap(4, 4)));
}

TEST(CRasterDC, OverlappingCopyWithinOneBitmapReadsTheOriginalPixels)
{
    TestCanvas canvas(6, 1);
    for (int x = 0; x < 6; ++x)
        canvas.dc.SetPixel(x, 0, RGB(x, 0, 0));
    // Source and destination are one context, as GDI allows (a bitmap is in one context at a time).
    canvas.dc.BitBlt(1, 0, 5, 1, &canvas.dc, 0, 0, SRCPAINT);
    // Reading the original pixels gives x | (x - 1). A copy that read pixels it had already
    // written would chain through them, so x 5 would read 5|4|3|2|1|0 = 7 instead of 5|4 = 5.
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(canvas.dc.GetPixel(x, 0), RGB(x | (x - 1), 0, 0)) << x;
}

TEST(CBitmap, WritingToASharedBitmapLeavesTheOtherCopyAlone)
{
    // The third argument fills every pixel with this raw value.
    CBitmap original(3, 2, 0x00112233);
    // The share starts on the same pixel buffer as the original, as the next line checks.
    std::unique_ptr<CBitmap> shared = original.Share();
    EXPECT_EQ(shared->Pixels(), original.Pixels());
    CRasterDC dc(shared.get());
    // Writing through the share gives it its own buffer, so the original keeps its value and the
    // two buffers differ afterwards.
    dc.SetPixel(0, 0, kInk);
    EXPECT_EQ(dc.GetPixel(0, 0), kInk);
    EXPECT_EQ(original.Pixels()[0], 0x00112233u);
    EXPECT_NE(shared->Pixels(), original.Pixels());
}

TEST(CBitmap, AbsurdSizesGiveANullBitmap)
{
    // A zero width, a negative height, and 100000 x 100000 (ten billion pixels) all give a null
    // bitmap, while 640 x 480 does not.
    EXPECT_TRUE(CBitmap(0, 10).IsNull());
    EXPECT_TRUE(CBitmap(10, -1).IsNull());
    EXPECT_TRUE(CBitmap(100000, 100000).IsNull());
    EXPECT_FALSE(CBitmap(640, 480).IsNull());
}

} // namespace
