// One drawing script on the software back end and on the system's GDI, compared pixel by pixel:
// the software back end must follow the same rules as the platform the game was made for. Text is
// left out, since the two draw different glyphs by design. On a screen of a higher resolution both
// draw at a device scale by one set of rules, so every script runs at 1.5 and 2 as well.
#include "canvas/CBitmap.h"
#include "canvas/DeviceScale.h"
#include "canvas/gdi/CGdiDC.h"
#include "canvas/raster/CRasterDC.h"
#include "quiz/CQuestionView.h"
#include "quiz/CYButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 48;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 90);
// 150 and 200 percent, the screens most laptops have, beside the game's own pixels.
constexpr double kScales[] = { 1.0, 1.5, 2.0 };

using Script = std::function<void(CDC&)>;

struct Step {
    const char* name;
    int width;
    int height;
    Script script;
};

// Where the back ends disagree on purpose, and why. A row whose difference disappears fails too,
// so the table stays true.
struct KnownDifference {
    const char* step;
    const char* reason;
};
const KnownDifference kKnownDifferences[] = {
    { "fill of an inverted rectangle",
        "GDI fills the rectangle its corners span whichever way round they come; ours takes one whose right "
        "is left of its left as empty, as IsRectEmpty defines it. The game never passes one." },
};

const char* KnownDifferenceOf(const std::string& step)
{
    for (const KnownDifference& d : kKnownDifferences) {
        if (step == d.step)
            return d.reason;
    }
    return nullptr;
}

void Fill(CDC& dc, RECT rc, COLORREF colour = kInk)
{
    CBrush brush(colour);
    dc.FillRect(&rc, &brush);
}

void Frame(CDC& dc, RECT rc, COLORREF colour = kInk)
{
    CBrush brush(colour);
    dc.FrameRect(&rc, &brush);
}

void Line(CDC& dc, POINT from, POINT to)
{
    CPen pen(kInk);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    dc.SelectObject(old);
}

// A source bitmap with a pattern every raster operation changes differently.
std::unique_ptr<CBitmap> Pattern()
{
    auto bitmap = std::make_unique<CBitmap>(16, 16);
    std::uint32_t* pixels = bitmap->MutablePixels();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            pixels[y * 16 + x] = ((x * 16) << 16) | ((y * 16) << 8) | ((x ^ y) * 16);
    }
    return bitmap;
}

void Blit(CDC& dc, int x, int y, int width, int height, int sx, int sy, DWORD rop,
    CBitmap::Scaling scaling = CBitmap::Scaling::Pixels)
{
    auto source = Pattern();
    source->SetScaling(scaling);
    auto memory = dc.CreateCompatibleDC();
    CBitmap* old = memory->SelectObject(source.get());
    Fill(dc, RECT { 0, 0, kSize, kSize }, RGB(90, 160, 220));
    dc.BitBlt(x, y, width, height, memory.get(), sx, sy, rop);
    memory->SelectObject(old);
}

void DrawButton(CDC& dc, bool pressed, bool focused)
{
    CYButton button;
    button.Init(4, 4, 70, 26, RGB(255, 240, 245), RGB(255, 20, 148));
    button.SetEnabled(TRUE);
    button.SetKeyFocus(focused ? TRUE : FALSE);
    if (pressed)
        button.OnLButtonDown(20, 10);
    CFont font; // no caption is drawn, so no font is needed
    button.Draw(&dc, CString(), &font);
}

std::vector<Step> Steps()
{
    std::vector<Step> steps = {
        { "fill inside", kSize, kSize,
            [](CDC& dc) {
                Fill(dc, RECT { 5, 7, 20, 30 });
            } },
        { "fill across every edge", kSize, kSize,
            [](CDC& dc) {
                Fill(dc, RECT { -5, -3, kSize + 4, kSize + 9 });
            } },
        { "fill at the right and bottom edges", kSize, kSize,
            [](CDC& dc) {
                Fill(dc, RECT { kSize - 3, kSize - 2, kSize, kSize });
            } },
        { "fill of an empty rectangle", kSize, kSize,
            [](CDC& dc) {
                Fill(dc, RECT { 10, 10, 10, 30 });
            } },
        { "fill of an inverted rectangle", kSize, kSize,
            [](CDC& dc) {
                Fill(dc, RECT { 30, 30, 10, 10 });
            } },
        { "frame inside", kSize, kSize,
            [](CDC& dc) {
                Frame(dc, RECT { 5, 7, 20, 30 });
            } },
        { "frame across every edge", kSize, kSize,
            [](CDC& dc) {
                Frame(dc, RECT { -5, -3, kSize + 4, kSize + 9 });
            } },
        { "frame one pixel wide", kSize, kSize,
            [](CDC& dc) {
                Frame(dc, RECT { 5, 5, 6, 20 });
            } },
        { "frame of an empty rectangle", kSize, kSize,
            [](CDC& dc) {
                Frame(dc, RECT { 10, 10, 10, 30 });
            } },
        { "frame of an inverted rectangle", kSize, kSize,
            [](CDC& dc) {
                Frame(dc, RECT { 30, 30, 10, 10 });
            } },
        { "horizontal lines both ways", kSize, kSize,
            [](CDC& dc) {
                Line(dc, { 3, 5 }, { 40, 5 });
                Line(dc, { 40, 9 }, { 3, 9 });
            } },
        { "vertical lines both ways", kSize, kSize,
            [](CDC& dc) {
                Line(dc, { 5, 3 }, { 5, 40 });
                Line(dc, { 9, 40 }, { 9, 3 });
            } },
        { "a line of no length", kSize, kSize,
            [](CDC& dc) {
                Line(dc, { 7, 7 }, { 7, 7 });
            } },
        { "a line leaving the surface", kSize, kSize,
            [](CDC& dc) {
                Line(dc, { 40, 10 }, { 60, 30 });
            } },
    };
    // Lines in all eight octants from the centre, steep and shallow, each passing exactly between two
    // pixels somewhere, where the rules of a line decide.
    const POINT ends[] = { { 44, 30 }, { 30, 44 }, { 18, 44 }, { 4, 30 }, { 4, 18 }, { 18, 4 }, { 30, 4 },
        { 44, 18 }, { 36, 44 }, { 12, 4 } };
    for (const POINT& end : ends) {
        steps.push_back({ "line in an octant", kSize, kSize, [end](CDC& dc) { Line(dc, { 24, 24 }, end); } });
    }
    // Block copies in the three raster operations, inside and with the source partly outside.
    for (const DWORD rop : { SRCCOPY, SRCPAINT, SRCAND }) {
        steps.push_back(
            { "block copy", kSize, kSize, [rop](CDC& dc) { Blit(dc, 5, 6, 16, 16, 0, 0, rop); } });
        steps.push_back({ "block copy, source partly outside", kSize, kSize,
            [rop](CDC& dc) { Blit(dc, 5, 6, 20, 20, 6, -3, rop); } });
        steps.push_back({ "block copy past the destination's edge", kSize, kSize,
            [rop](CDC& dc) { Blit(dc, kSize - 7, -5, 16, 16, 0, 0, rop); } });
    }
    // A picture goes through its smoothly scaled copy on a scaled surface; at scale 1 it is the plain
    // block copy.
    steps.push_back({ "picture copy", kSize, kSize,
        [](CDC& dc) { Blit(dc, 3, 5, 16, 16, 0, 0, SRCCOPY, CBitmap::Scaling::Smooth); } });
    steps.push_back({ "picture copy, partly outside", kSize, kSize,
        [](CDC& dc) { Blit(dc, kSize - 9, -4, 16, 16, 2, 1, SRCCOPY, CBitmap::Scaling::Smooth); } });
    // Odd positions, where at 1.5 the logical pixels take one or two device pixels by turns.
    steps.push_back({ "block copy at odd positions", kSize, kSize,
        [](CDC& dc) { Blit(dc, 7, 9, 11, 13, 3, 1, SRCPAINT); } });
    steps.push_back({ "pixels set and one outside", kSize, kSize, [](CDC& dc) {
                         dc.SetPixel(0, 0, kInk);
                         dc.SetPixel(kSize - 1, kSize - 1, RGB(1, 2, 3));
                         dc.SetPixel(kSize, 3, kInk);
                     } });
    steps.push_back({ "raised button", 80, 36, [](CDC& dc) { DrawButton(dc, false, false); } });
    steps.push_back(
        { "raised button with the focus mark", 80, 36, [](CDC& dc) { DrawButton(dc, false, true); } });
    steps.push_back({ "pressed button", 80, 36, [](CDC& dc) { DrawButton(dc, true, false); } });
    steps.push_back(
        { "pressed button with the focus mark", 80, 36, [](CDC& dc) { DrawButton(dc, true, true); } });
    return steps;
}

// Where two bitmaps differ: the count and the first few places.
std::string Differences(const CBitmap& a, const CBitmap& b, int* count)
{
    std::ostringstream out;
    *count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const std::uint32_t pa = a.Pixels()[y * a.Width() + x];
            const std::uint32_t pb = b.Pixels()[y * b.Width() + x];
            if (pa == pb)
                continue;
            if (++*count <= 5)
                out << " (" << x << "," << y << ") raster " << std::hex << pa << " gdi " << pb << std::dec;
        }
    }
    return out.str();
}

// `width` x `height` logical pixels at `scale`.
void Compare(const char* name, int width, int height, const Script& script, double scale)
{
    const int deviceWidth = DeviceEdge(width, scale);
    const int deviceHeight = DeviceEdge(height, scale);
    CBitmap raster(deviceWidth, deviceHeight, PixelFromColorref(kWhite));
    CBitmap gdi(deviceWidth, deviceHeight, PixelFromColorref(kWhite));
    {
        CRasterDC dc(&raster, scale);
        script(dc);
    }
    {
        CGdiDC dc(&gdi, scale);
        script(dc);
    }
    int count = 0;
    const std::string where = Differences(raster, gdi, &count);
    if (const char* reason = KnownDifferenceOf(name))
        EXPECT_GT(count, 0) << name << ": the known difference is gone (" << reason << ")";
    else
        EXPECT_EQ(count, 0) << name << ":" << where;
}

std::string ScaleName(double scale)
{
    return "scale " + std::to_string(scale);
}

TEST(RasterAgainstGdi, GeometryAndBlockCopies)
{
    for (const double scale : kScales) {
        SCOPED_TRACE(ScaleName(scale));
        for (const Step& step : Steps()) {
            SCOPED_TRACE(step.name);
            Compare(step.name, step.width, step.height, step.script, scale);
        }
    }
}

TEST(RasterAgainstGdi, FramesOfTheQuestionScreen)
{
    CQuestionView view;
    for (const double scale : kScales) {
        for (const int style : { FRAME_PLAIN, FRAME_ROUNDED }) {
            SCOPED_TRACE(ScaleName(scale) + " style " + std::to_string(style));
            Compare(
                "frame", kSize, kSize,
                [&](CDC& dc) {
                    view.DrawFrame(&dc, RECT { 4, 6, 40, 30 }, kInk, style);
                },
                scale);
            // Odd edges, which at 1.5 fall between device pixels and are rounded.
            Compare(
                "frame at odd edges", kSize, kSize,
                [&](CDC& dc) {
                    view.DrawFrame(&dc, RECT { 5, 7, 37, 29 }, kInk, style);
                },
                scale);
            Compare(
                "frame at the corner", kSize, kSize,
                [&](CDC& dc) {
                    view.DrawFrame(&dc, RECT { -1, -1, 20, 12 }, kInk, style);
                },
                scale);
        }
    }
}

TEST(RasterAgainstGdi, EveryHeartRowAndView)
{
    CQuestionView view;
    for (const double scale : kScales) {
        for (int row = 0; row <= 7; ++row) {
            for (unsigned frame = 0; frame <= 5; ++frame) {
                SCOPED_TRACE(
                    ScaleName(scale) + " row " + std::to_string(row) + " view " + std::to_string(frame));
                // At an odd position too, where at 1.5 the heart's pixels take one or two device
                // pixels by turns.
                for (const POINT at : { POINT { 4, 5 }, POINT { 3, 7 } }) {
                    Compare(
                        "heart", 24, 24,
                        [&](CDC& dc) {
                            CBrush backdrop(RGB(250, 210, 225));
                            RECT all { 0, 0, 24, 24 };
                            dc.FillRect(&all, &backdrop);
                            view.DrawMark(&dc, at.x, at.y, row, frame);
                        },
                        scale);
                }
            }
        }
    }
}

} // namespace
