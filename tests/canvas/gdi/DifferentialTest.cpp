// One drawing script on the software back end and on the system's GDI, compared pixel by pixel:
// the software back end must follow the same rules as the platform the game was made for. Text is
// left out, since the two draw different glyphs by design.
#include "canvas/CBitmap.h"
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

void Blit(CDC& dc, int x, int y, int width, int height, int sx, int sy, DWORD rop)
{
    auto source = Pattern();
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

void Compare(const char* name, int width, int height, const Script& script)
{
    CBitmap raster(width, height, PixelFromColorref(kWhite));
    CBitmap gdi(width, height, PixelFromColorref(kWhite));
    {
        CRasterDC dc(&raster);
        script(dc);
    }
    {
        CGdiDC dc(&gdi);
        script(dc);
    }
    int count = 0;
    const std::string where = Differences(raster, gdi, &count);
    if (const char* reason = KnownDifferenceOf(name))
        EXPECT_GT(count, 0) << name << ": the known difference is gone (" << reason << ")";
    else
        EXPECT_EQ(count, 0) << name << ":" << where;
}

TEST(RasterAgainstGdi, GeometryAndBlockCopies)
{
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.name);
        Compare(step.name, step.width, step.height, step.script);
    }
}

TEST(RasterAgainstGdi, FramesOfTheQuestionScreen)
{
    CQuestionView view;
    for (const int style : { FRAME_PLAIN, FRAME_ROUNDED }) {
        SCOPED_TRACE(style);
        Compare("frame", kSize, kSize, [&](CDC& dc) {
            view.DrawFrame(&dc, RECT { 4, 6, 40, 30 }, kInk, style);
        });
        Compare("frame at the corner", kSize, kSize, [&](CDC& dc) {
            view.DrawFrame(&dc, RECT { -1, -1, 20, 12 }, kInk, style);
        });
    }
}

TEST(RasterAgainstGdi, EveryHeartRowAndView)
{
    CQuestionView view;
    for (int row = 0; row <= 7; ++row) {
        for (unsigned frame = 0; frame <= 5; ++frame) {
            SCOPED_TRACE("row " + std::to_string(row) + " view " + std::to_string(frame));
            Compare("heart", 24, 24, [&](CDC& dc) {
                CBrush backdrop(RGB(250, 210, 225));
                RECT all { 0, 0, 24, 24 };
                dc.FillRect(&all, &backdrop);
                view.DrawMark(&dc, 4, 5, row, frame);
            });
        }
    }
}

} // namespace
