// Text on a canvas drawn at a device scale is rendered by FreeType at the scaled size: its edges
// have device-pixel detail, where the 1x text blown up would show only blocks. It is laid out in
// logical pixels, so lines, heights and positions are the same at every scale.
#include "tests/canvas/CanvasTestSupport.h"

#include "canvas/CFont.h"
#include "canvas/WrappedText.h"
#include "canvas/freetype/FontImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

CString S(const char* utf8)
{
    return ToSjis(utf8);
}

COLORREF Device(const CBitmap& bitmap, int x, int y)
{
    return ColorrefFromPixel(bitmap.Pixels()[y * bitmap.Width() + x]);
}

struct ScaledTextFixture : testing::Test {
    CFont font16;
    CFont bold16;
    void SetUp() override
    {
        ASSERT_TRUE(font16.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, S("ＭＳ ゴシック")));
        ASSERT_TRUE(bold16.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, S("ＭＳ ゴシック")));
    }
};

TEST_F(ScaledTextFixture, TextAtTwoIsNotTheOneTimesTextDoubled)
{
    for (CFont* font : { &font16, &bold16 }) {
        const CString text = S("問題1 おにぎりの具");
        TestCanvas once(200, 40);
        once.dc.SelectObject(font);
        once.dc.SetBkMode(TRANSPARENT);
        once.dc.TextOut(10, 10, text);
        CBitmap twice(400, 80);
        CRasterDC dc(&twice, 2);
        dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 10, text);

        // Blocks of 2 x 2 device pixels (one logical pixel each) with ink: in the 1x text doubled
        // each would be one colour; rendered at the scaled size, many are not.
        int inked = 0;
        int detailed = 0;
        int differing = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                const COLORREF a = Device(twice, 2 * x, 2 * y);
                const COLORREF b = Device(twice, 2 * x + 1, 2 * y);
                const COLORREF c = Device(twice, 2 * x, 2 * y + 1);
                const COLORREF d = Device(twice, 2 * x + 1, 2 * y + 1);
                if (a == kWhite && b == kWhite && c == kWhite && d == kWhite)
                    continue;
                ++inked;
                if (a != b || a != c || a != d)
                    ++detailed;
                if (a != once.dc.GetPixel(x, y))
                    ++differing;
            }
        }
        EXPECT_GT(inked, 200);
        EXPECT_GT(detailed, inked / 4);
        EXPECT_GT(differing, 0);
    }
}

// A font that cannot be opened at the device's size (its file gone since it was chosen, say) still
// draws its text where it belongs: the 1x glyphs, placed at the device scale.
TEST_F(ScaledTextFixture, WithoutAFontForTheScaleTheGlyphsStayInPlace)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, S("ＭＳ ゴシック")));
    font.GetImpl()->path = "/nonexistent/zelvik-font.ttf";
    CBitmap twice(640, 480);
    CRasterDC dc(&twice, 2);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(150, 100, S("あ"));
    int left = twice.Width(), top = twice.Height(), right = -1, bottom = -1;
    for (int y = 0; y < twice.Height(); ++y) {
        for (int x = 0; x < twice.Width(); ++x) {
            if (Device(twice, x, y) == kWhite)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no ink";
    // The cell is (300, 200) to (332, 232) on the device.
    EXPECT_GE(left, 300);
    EXPECT_LT(right, 332);
    EXPECT_GE(top, 200);
    EXPECT_LT(bottom, 232);
}

TEST_F(ScaledTextFixture, TextStaysInItsCellAtEveryScale)
{
    // TextOut at (20, 10) in the 16-pixel font: its cell is 16 logical pixels high and at most
    // 2 full-width characters and a digit wide, whatever the scale.
    for (double scale : { 1.0, 1.25, 1.5, 2.0, 3.0 }) {
        auto edge = [&](int v) { return static_cast<int>(std::floor(v * scale + 0.5)); };
        CBitmap bitmap(edge(200), edge(60));
        CRasterDC dc(&bitmap, scale);
        dc.SelectObject(&font16);
        dc.SetBkMode(TRANSPARENT);
        EXPECT_TRUE(dc.TextOut(20, 10, S("問題1")));
        RECT ink { bitmap.Width(), bitmap.Height(), 0, 0 };
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                if (Device(bitmap, x, y) == kWhite)
                    continue;
                ink = RECT { std::min<int>(ink.left, x), std::min<int>(ink.top, y),
                    std::max<int>(ink.right, x + 1), std::max<int>(ink.bottom, y + 1) };
            }
        }
        EXPECT_GE(ink.left, edge(20)) << scale;
        EXPECT_LE(ink.left, edge(22)) << scale;
        EXPECT_GE(ink.top, edge(10)) << scale;
        EXPECT_LE(ink.bottom, edge(26)) << scale;
        EXPECT_LE(ink.right, edge(20 + 2 * 16 + 8)) << scale;
        EXPECT_GT(ink.right, edge(20 + 2 * 14)) << scale;
    }
}

TEST_F(ScaledTextFixture, WrappedTextBreaksAndMeasuresTheSameAtEveryScale)
{
    const CString text
        = S("子どもの頃に見た景色の中で、今でもはっきり思い出せるのはどれですか。海辺、山道、それとも"
            "街の夕暮れ？「思い出」は人それぞれです。");
    TestCanvas once(640, 480);
    once.dc.SelectObject(&font16);
    const int height = MeasureWrappedText(&once.dc, text, 20, 40, 300);
    ASSERT_GE(height, 3 * 16);
    for (double scale : { 1.5, 2.0, 2.25 }) {
        CBitmap bitmap(static_cast<int>(640 * scale) + 1, static_cast<int>(480 * scale) + 1);
        CRasterDC dc(&bitmap, scale);
        dc.SelectObject(&font16);
        EXPECT_EQ(MeasureWrappedText(&dc, text, 20, 40, 300), height) << scale;
        EXPECT_EQ(DrawWrappedText(&dc, text, 20, 40, 300), height) << scale;
        RECT centred { 100, 300, 250, 340 };
        EXPECT_EQ(dc.DrawText(S("結果を表示する"), &centred, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 16)
            << scale;
    }
}

TEST_F(ScaledTextFixture, OpaqueTextFillsItsCellOnTheDevice)
{
    CBitmap bitmap(200, 80, PixelFromColorref(RGB(0, 0, 255)));
    CRasterDC dc(&bitmap, 2);
    dc.SelectObject(&font16);
    dc.SetBkMode(OPAQUE);
    dc.TextOut(10, 10, S("■"));
    // The cell, 16 logical pixels high and at least 14 wide from (10, 10), is white or ink on the
    // device from (20, 20); around it blue.
    EXPECT_EQ(Device(bitmap, 20, 20), kWhite);
    EXPECT_EQ(Device(bitmap, 20 + 2 * 14 - 1, 51), kWhite);
    EXPECT_EQ(Device(bitmap, 19, 30), RGB(0, 0, 255));
    EXPECT_EQ(Device(bitmap, 30, 52), RGB(0, 0, 255));
    EXPECT_EQ(Device(bitmap, 52, 30), RGB(0, 0, 255));
    EXPECT_EQ(Device(bitmap, 36, 36), RGB(0, 0, 0));
}

} // namespace
