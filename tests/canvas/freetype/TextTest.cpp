/*
 * Checks the FreeType text path of the canvas: Shift-JIS strings go through CFont, whose Impl
 * resolves a face and caches rendered glyphs, and are placed by CDC's TextOut and DrawText and by
 * the wrapped-text helpers. Each test creates a font and selects it into a TestCanvas, then draws
 * or measures. It then inspects the result through InkBounds, GetPixel or the Impl's glyph
 * counter. Most expectations tie layout to the font's cell height: one line is exactly Height()
 * pixels tall and its ink stays inside that cell.
 */
#include "tests/canvas/CanvasTestSupport.h"

#include "canvas/CFont.h"
#include "canvas/WrappedText.h"
#include "canvas/freetype/CTextLayout.h"
#include "canvas/freetype/FontImpl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The face name is converted once, on first use, by a function-local static, so every test passes
// the same Shift-JIS CString.
const CString& Gothic()
{
    static const CString s_face = ToSjis("ＭＳ ゴシック");
    return s_face;
}

// A text in Shift-JIS from a UTF-8 literal.
CString S(const char* utf8)
{
    return ToSjis(utf8);
}

// SetUp asserts that the 16-pixel normal Gothic font is created, so TEST_F bodies can rely on
// font16 without checking it again.
struct FontFixture : testing::Test {
    CFont font16;
    void SetUp() override { ASSERT_TRUE(font16.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, Gothic())); }
};

TEST(CFont, GothicFacesResolveToJapaneseFaces)
{
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        { "ＭＳ ゴシック", "IPAGothic" }, { "ＭＳ Ｐゴシック", "IPAPGothic" },
        { "ＭＳ Ｐ明朝", "IPAPGothic" }, { "", "IPAGothic" }, // no name: a face that has kana all the same
    };
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, S(c.face))) << c.face;
        EXPECT_STREQ(font.GetImpl()->face->family_name, c.family) << c.face;
        // FT_Get_Char_Index returns 0 for a character the face lacks, so a nonzero index proves
        // the resolved face covers code point 0x3042.
        EXPECT_NE(FT_Get_Char_Index(font.GetImpl()->face, 0x3042), 0u) << c.face;
    }
}

TEST(CFont, OneLineIsExactlyTheCellHeightAndHoldsItsInk)
{
    struct Case {
        int height;
        int weight;
    };
    const Case cases[] = { { 12, FW_NORMAL }, { 16, FW_BOLD }, { 16, FW_NORMAL }, { 50, FW_NORMAL } };
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreateFont(c.height, c.weight, SHIFTJIS_CHARSET, Gothic()));
        EXPECT_EQ(font.Height(), c.height);
        TestCanvas canvas(400, 100);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        // DT_CALCRECT overwrites bottom; with height 16 the rectangle expected back is {10, 20,
        // 390, 36}.
        RECT rc { 10, 20, 390, 0 };
        // The text mixes full-width characters with a descender and an accented capital, so ink at
        // both vertical extremes must still fit one cell.
        EXPECT_EQ(canvas.dc.DrawText(S("漢あgÅ|"), &rc, DT_CALCRECT | DT_WORDBREAK), c.height) << c.height;
        EXPECT_EQ(rc, (RECT { 10, 20, 390, 20 + c.height })) << c.height;
        EXPECT_TRUE(canvas.dc.TextOut(10, 20, S("漢あgÅ|")));
        const RECT ink = InkBounds(canvas.dc, 400, 100);
        EXPECT_GE(ink.top, 20) << c.height;
        EXPECT_LE(ink.bottom, 20 + c.height) << c.height;
        EXPECT_GE(ink.left, 10) << c.height;
    }
}

TEST(CFont, HalfWidthCharactersTakeHalfTheWidthOfFullWidthOnes)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
    CFont::Impl& impl = *font.GetImpl();
    const int full = impl.GetGlyph(U'あ').advance;
    // The face's em is a little less than its cell (the cell holds its whole descent).
    EXPECT_GE(full, 14);
    EXPECT_LE(full, 16);
    for (char32_t c : { U'A', U'i', U'1', U'ｱ', U' ' }) {
        // A half-width advance doubled must be within 1 of the full one: for full 15, a half-width
        // advance of 7 or 8 passes.
        EXPECT_NEAR(impl.GetGlyph(c).advance * 2, full, 1) << int(c);
    }
    for (char32_t c : { U'漢', U'ア', U'。', U'　', U'Ａ' })
        EXPECT_EQ(impl.GetGlyph(c).advance, full) << int(c);
}

TEST(CFont, BoldIsHeavierAndWider)
{
    CFont normal;
    CFont bold;
    ASSERT_TRUE(normal.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, Gothic()));
    ASSERT_TRUE(bold.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, Gothic()));
    EXPECT_GT(bold.GetImpl()->GetGlyph(U'あ').advance, normal.GetImpl()->GetGlyph(U'あ').advance);
    // Ink is measured as how far each pixel's red channel falls below 255, summed over the whole
    // small canvas.
    auto darkness = [](CFont& font) {
        TestCanvas canvas(40, 20);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.TextOut(2, 2, S("国"));
        long sum = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                sum += 255 - GetRValue(canvas.dc.GetPixel(x, y));
        return sum;
    };
    // Bold must carry more than 25 percent more ink; in integer arithmetic, for normal 1000 bold
    // must exceed 1250.
    EXPECT_GT(darkness(bold), darkness(normal) * 5 / 4);
}

TEST_F(FontFixture, RedrawingTheSameTextRendersNoGlyphAgain)
{
    TestCanvas canvas(300, 100);
    canvas.dc.SelectObject(&font16);
    const CString text = S("同じ文章を二度描く。Same text twice.");
    DrawWrappedText(&canvas.dc, text, 10, 10, 200);
    const std::uint64_t afterFirst = font16.GetImpl()->renderedGlyphs;
    EXPECT_GT(afterFirst, 0u);
    DrawWrappedText(&canvas.dc, text, 10, 10, 200);
    // Measuring at a narrower right edge wraps the text differently, yet it must still render no
    // glyph, so rewrapping reuses glyphs that were already rendered.
    MeasureWrappedText(&canvas.dc, text, 10, 10, 120);
    EXPECT_EQ(font16.GetImpl()->renderedGlyphs, afterFirst);
}

TEST_F(FontFixture, WrappedTextHeightIsLinesTimesTheCellHeight)
{
    struct Case {
        const char* text;
        int right; // the column runs from 20
        int lines; // -1: at least two
    };
    // The narrow column is 160 pixels, ten 16-pixel cells: twenty kana fill two lines and a
    // twenty-first opens a third. A trailing newline adds no line, a lone newline counts as one
    // line, and empty text measures 0.
    const Case cases[] = {
        { "一行に収まる文章", 600, 1 },
        { "", 600, 0 },
        { "あいうえおかきくけこさしすせそたちつてと", 20 + 10 * 16, 2 }, // twice the column
        { "あいうえおかきくけこさしすせそたちつてとな", 20 + 10 * 16, 3 },
        { "改行で\n分かれる", 600, 2 },
        { "改行で\r\n分かれる", 600, 2 },
        { "空行を\n\n挟む", 600, 3 },
        { "終わりの改行\n", 600, 1 },
        { "\n", 600, 1 },
    };
    for (const Case& c : cases) {
        TestCanvas canvas(640, 200);
        canvas.dc.SelectObject(&font16);
        const int measured = MeasureWrappedText(&canvas.dc, S(c.text), 20, 30, c.right);
        // Measuring draws nothing.
        EXPECT_TRUE(SamePixels(canvas.bitmap, CBitmap(640, 200))) << c.text;
        const int drawn = DrawWrappedText(&canvas.dc, S(c.text), 20, 30, c.right);
        // Height is lines times the 16-pixel cell, so the case with a blank line between two lines
        // of text gives 48.
        EXPECT_EQ(measured, c.lines * 16) << c.text;
        EXPECT_EQ(drawn, measured) << c.text;
        const RECT ink = InkBounds(canvas.dc, 640, 200);
        // A right edge of 0 is read as no ink at all, so geometry is only checked when something
        // was drawn.
        if (c.lines > 0 && ink.right > 0) {
            EXPECT_GE(ink.left, 20) << c.text;
            EXPECT_LE(ink.right, c.right) << c.text;
            EXPECT_GE(ink.top, 30) << c.text;
            EXPECT_LE(ink.bottom, 30 + measured) << c.text;
        }
    }
}

TEST_F(FontFixture, WrappedTextStartsAtTheTopLeftOfTheRectangle)
{
    TestCanvas canvas(300, 100);
    canvas.dc.SelectObject(&font16);
    canvas.dc.SetBkMode(TRANSPARENT);
    RECT rc { 40, 25, 200, 0 };
    // The first call only fills in rc's bottom, so the second call draws into a rectangle exactly
    // one cell tall.
    canvas.dc.DrawText(S("■"), &rc, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(canvas.dc.DrawText(S("■"), &rc, DT_WORDBREAK), 16);
    // The square fills most of its cell: its ink starts within a few pixels of the corner.
    const RECT ink = InkBounds(canvas.dc, 300, 100);
    EXPECT_GE(ink.left, 40);
    EXPECT_LE(ink.left, 43);
    EXPECT_GE(ink.top, 25);
    EXPECT_LE(ink.top, 29);
    // Its inside is solid text colour.
    EXPECT_EQ(canvas.dc.GetPixel(48, 33), kBlack);
}

TEST_F(FontFixture, TextColourAndBackgroundMode)
{
    struct Case {
        int mode;
        COLORREF cellCorner; // a pixel of the text cell that no glyph covers
    };
    const Case cases[] = { { TRANSPARENT, RGB(0, 0, 255) }, { OPAQUE, kWhite } };
    for (const Case& c : cases) {
        TestCanvas canvas(100, 40, RGB(0, 0, 255));
        canvas.dc.SelectObject(&font16);
        canvas.dc.SetBkMode(c.mode);
        canvas.dc.SetTextColor(RGB(255, 240, 245));
        canvas.dc.TextOut(10, 10, S("■"));
        // TextOut at (10, 10) puts the cell's middle near (18, 18), inside the square's ink.
        EXPECT_EQ(canvas.dc.GetPixel(18, 18), RGB(255, 240, 245)) << c.mode;
        // TRANSPARENT leaves the blue canvas at the cell's corner; OPAQUE paints the whole cell in
        // the background colour, white here.
        EXPECT_EQ(canvas.dc.GetPixel(10, 10), c.cellCorner) << c.mode;
        // With an advance of at most 16, the cell spans x 10 to 25, so x 26 stays blue in both
        // modes.
        EXPECT_EQ(canvas.dc.GetPixel(26, 10), RGB(0, 0, 255)) << c.mode; // right of the cell
    }
}

TEST(CDC, TextWithoutAUsableFontUsesTheDefaultGothic)
{
    CFont never; // not created
    struct Case {
        CFont* font;
        const char* what;
    };
    const Case cases[] = { { nullptr, "no font selected" }, { &never, "a font that was not created" } };
    for (const Case& c : cases) {
        TestCanvas canvas(200, 60);
        canvas.dc.SelectObject(c.font);
        // The expected 12 is the fallback font's cell height; the text fits one line in the
        // 180-pixel column.
        EXPECT_EQ(DrawWrappedText(&canvas.dc, S("文字は消えない"), 10, 10, 190), 12) << c.what;
        EXPECT_NE(InkBounds(canvas.dc, 200, 60).right, 0) << c.what;
    }
}

TEST_F(FontFixture, CentredSingleLineIsCentredBothWays)
{
    struct Case {
        RECT rc;
        const char* text;
    };
    const Case cases[] = {
        { { 100, 50, 300, 90 }, "次の問題へ" }, { { 240, 400, 400, 440 }, "結果を表示する" },
        { { 10, 10, 61, 31 }, "はい" }, // odd sizes
    };
    for (const Case& c : cases) {
        TestCanvas canvas(640, 480);
        canvas.dc.SelectObject(&font16);
        canvas.dc.SetBkMode(TRANSPARENT);
        RECT rc = c.rc;
        EXPECT_EQ(canvas.dc.DrawText(S(c.text), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 16) << c.text;
        // Without DT_CALCRECT the rectangle passed in comes back unchanged.
        EXPECT_EQ(rc, c.rc) << c.text;
        const RECT ink = InkBounds(canvas.dc, 640, 480);
        // The ink's midpoint must be within 2 pixels of the rectangle's; for {10, 10, 61, 31} that
        // midpoint is (35.5, 20.5).
        EXPECT_NEAR((ink.left + ink.right) / 2.0, (c.rc.left + c.rc.right) / 2.0, 2.0) << c.text;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (c.rc.top + c.rc.bottom) / 2.0, 2.0) << c.text;
    }
}

TEST_F(FontFixture, CentredLineDoesNotWrapAndStaysInsideItsRectangle)
{
    TestCanvas canvas(300, 100);
    canvas.dc.SelectObject(&font16);
    RECT rc { 100, 40, 140, 60 };
    EXPECT_EQ(
        canvas.dc.DrawText(S("とても長いボタンの文字"), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 16);
    const RECT ink = InkBounds(canvas.dc, 300, 100);
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 140);
    EXPECT_GE(ink.top, 40);
    EXPECT_LE(ink.bottom, 60);
}

TEST_F(FontFixture, TextOutPutsTheCellTopLeftAtThePoint)
{
    TestCanvas canvas(200, 60);
    canvas.dc.SelectObject(&font16);
    EXPECT_TRUE(canvas.dc.TextOut(20, 10, S("問題1")));
    const RECT ink = InkBounds(canvas.dc, 200, 60);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.left, 22);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 26);
    // Two full-width characters and a half-width digit.
    EXPECT_LE(ink.right, 20 + 2 * 16 + 8);
    EXPECT_GT(ink.right, 20 + 2 * 14);
}

} // namespace
