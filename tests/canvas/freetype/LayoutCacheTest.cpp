// The layouts of the texts on screen are remembered between redraw passes; what they are found by
// must change whenever the lines could.
#include "tests/canvas/CanvasTestSupport.h"

#include "canvas/CFont.h"
#include "canvas/WrappedText.h"
#include "canvas/freetype/CLayoutCache.h"
#include "canvas/freetype/FontImpl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CString S(const char* utf8)
{
    return ToSjis(utf8);
}

const CString& Gothic()
{
    static const CString s_face = S("ＭＳ ゴシック");
    return s_face;
}

// Twenty full-width characters: two lines of a column ten 16-pixel characters wide.
const char* const kTwenty = "あいうえおかきくけこさしすせそたちつてと";

TEST(CLayoutCache, TheSameTextInTheSameFontAndColumnIsLaidOutOnce)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
    TestCanvas canvas(400, 100);
    canvas.dc.SelectObject(&font);
    const CString text = S(kTwenty);
    DrawWrappedText(&canvas.dc, text, 10, 10, 10 + 10 * 16);
    const std::uint64_t made = ThreadLayoutCache().LayoutsMade();
    for (int pass = 0; pass < 5; ++pass) {
        EXPECT_EQ(DrawWrappedText(&canvas.dc, text, 10, 10, 10 + 10 * 16), 32);
        canvas.dc.TextOut(10, 60, text);
    }
    // The single line of TextOut is a layout of its own, made once.
    EXPECT_EQ(ThreadLayoutCache().LayoutsMade(), made + 1);
}

TEST(CLayoutCache, WhatChangesTheLinesChangesTheLayout)
{
    CFont font16;
    CFont font12;
    ASSERT_TRUE(font16.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
    ASSERT_TRUE(font12.CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
    struct Case {
        CFont* font;
        const char* text;
        int right; // the column starts at 20
        int height;
        const char* what;
    };
    const Case cases[] = {
        { &font16, kTwenty, 20 + 10 * 16, 32, "two lines" },
        { &font16, kTwenty, 20 + 20 * 16, 16, "a wider column: one line" },
        { &font16, kTwenty, 20 + 5 * 16, 64, "a narrower column: four lines" },
        { &font12, kTwenty, 20 + 10 * 16, 24, "another font: its own widths and cell" },
        { &font16, "あいうえおかきくけこさしすせそたちつてとな", 20 + 10 * 16, 48, "one character more" },
        { &font16, "あいうえおかきくけこ\nさしすせそたちつてと", 20 + 10 * 16, 32, "a line feed instead" },
        { &font16, "あいうえおかきくけ\n\nしすせそたちつてと", 20 + 10 * 16, 48, "same length, other text" },
    };
    TestCanvas canvas(640, 100);
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            canvas.dc.SelectObject(c.font);
            EXPECT_EQ(MeasureWrappedText(&canvas.dc, S(c.text), 20, 0, c.right), c.height)
                << c.what << " (round " << round << ")";
        }
    }
}

TEST(CLayoutCache, AFontReplacedAtTheSameAddressIsNotTakenForTheOldOne)
{
    CFont font;
    TestCanvas canvas(640, 100);
    canvas.dc.SelectObject(&font);
    ASSERT_TRUE(font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
    EXPECT_EQ(MeasureWrappedText(&canvas.dc, S(kTwenty), 20, 0, 20 + 10 * 16), 32);
    // The same object, deleted and created again at another size: only its serial number tells
    // the new font from the old one.
    for (int i = 0; i < 3; ++i) {
        font.DeleteObject();
        ASSERT_TRUE(font.CreateFont(i % 2 ? 16 : 8, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
        EXPECT_EQ(MeasureWrappedText(&canvas.dc, S(kTwenty), 20, 0, 20 + 10 * 16), i % 2 ? 32 : 8) << i;
    }
}

TEST(CLayoutCache, LongTextsAreNotKept)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
    TestCanvas canvas(640, 480);
    canvas.dc.SelectObject(&font);
    // A megabyte on one line, centred, then drawn again: laid out each time and given back.
    CString huge;
    while (huge.size() < 1024 * 1024)
        huge += S("とても長い一行。");
    RECT rc { 0, 0, 640, 40 };
    for (int i = 0; i < 2; ++i) {
        canvas.dc.DrawText(huge, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        canvas.dc.TextOut(0, 100, S("短い文"));
        EXPECT_LT(ThreadLayoutCache().CachedCharacters(), CLayoutCache::kMaxCharacters) << i;
    }
    // Many different texts of a few kilobytes each: the oldest give their memory back.
    for (int i = 0; i < 200; ++i) {
        CString text = S("選択肢") + std::to_string(i);
        while (text.size() < 30 * 1024)
            text += S("長めの選択肢の文章です。");
        MeasureWrappedText(&canvas.dc, text, 20, 0, 600);
    }
    EXPECT_LE(ThreadLayoutCache().CachedCharacters(), CLayoutCache::kMaxCharacters + 64 * 1024);
}

} // namespace
