#include "tests/canvas/CanvasTestSupport.h"

#include "canvas/CFont.h"
#include "canvas/WrappedText.h"
#include "canvas/freetype/CTextLayout.h"
#include "canvas/freetype/FontImpl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CString S(const char* utf8)
{
    return ToSjis(utf8);
}

struct LayoutFixture : testing::Test {
    CFont font;
    CTextLayout layout;
    int full = 0; // advance of a full-width character
    int half = 0; // and of a half-width one

    void SetUp() override
    {
        ASSERT_TRUE(font.CreateFont(16, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック")));
        full = font.GetImpl()->GetGlyph(U'あ').advance;
        half = font.GetImpl()->GetGlyph(U'a').advance;
    }

    std::vector<CString> LineTexts(const CString& text)
    {
        std::vector<CString> lines;
        for (const auto& line : layout.Lines())
            lines.push_back(text.substr(line.byteBegin, line.byteEnd - line.byteBegin));
        return lines;
    }

    // Lines cover the text in order: each starts where the previous ended, or just after the line
    // end that closed it.
    void ExpectLinesCoverTheText(const CString& text)
    {
        size_t at = 0;
        for (const auto& line : layout.Lines()) {
            ASSERT_LE(line.byteBegin, line.byteEnd);
            ASSERT_GE(line.byteBegin, at);
            for (size_t i = at; i < line.byteBegin; ++i)
                EXPECT_TRUE(text[i] == '\r' || text[i] == '\n') << "byte " << i << " skipped";
            at = line.byteEnd;
        }
        for (size_t i = at; i < text.size(); ++i)
            EXPECT_TRUE(text[i] == '\r' || text[i] == '\n' || text[i] == ' ') << "byte " << i << " dropped";
    }
};

TEST_F(LayoutFixture, DecodingKeepsTheByteOffsetOfEveryCharacter)
{
    layout.Decode(S("aあｱ漢\\b"));
    const std::vector<char16_t> chars { u'a', u'あ', u'ｱ', u'漢', u'\\', u'b' };
    const std::vector<size_t> offsets { 0, 1, 3, 4, 6, 7 };
    EXPECT_EQ(layout.Chars(), chars);
    EXPECT_EQ(layout.ByteOffsets(), offsets);
}

TEST_F(LayoutFixture, InvalidBytesBecomeBoxesAtTheirOwnOffsets)
{
    struct Case {
        std::string bytes;
        std::vector<char16_t> chars;
        std::vector<size_t> offsets;
    };
    const Case cases[] = {
        { "ab\x82", { u'a', u'b', 0xFFFD }, { 0, 1, 2 } }, // a lead byte with nothing after it
        { "\x82", { 0xFFFD }, { 0 } },
        { "\x81\x20x", { 0xFFFD, u' ', u'x' }, { 0, 1, 2 } }, // a lead byte before a byte no trail can be
        { "\xFF\x82\xA0z", { 0xFFFD, 0x3042, u'z' }, { 0, 1, 3 } }, // a byte that starts nothing
        { std::string("a\0b", 3), { u'a', 0, u'b' }, { 0, 1, 2 } },
    };
    for (const Case& c : cases) {
        layout.Decode(c.bytes);
        EXPECT_EQ(layout.Chars(), c.chars);
        EXPECT_EQ(layout.ByteOffsets(), c.offsets);
    }
}

TEST_F(LayoutFixture, MalformedTextLaysOutAndDraws)
{
    const std::string cases[] = {
        "\x81",
        "\x81\x81\x81",
        "\x81\n\x81",
        "\xFD\xFE\xFF\x80\xA0",
        "\x82\xA0\x82",
        "abc\x9F",
        "\x82\r\n",
        std::string("\0\0\0", 3),
    };
    for (const std::string& text : cases) {
        layout.Layout(text, *font.GetImpl(), CTextLayout::Wrap::Words, 3 * full);
        EXPECT_FALSE(layout.Lines().empty());
        ExpectLinesCoverTheText(text);
        TestCanvas canvas(100, 100);
        canvas.dc.SelectObject(&font);
        EXPECT_GE(DrawWrappedText(&canvas.dc, text, 0, 0, 40), 16);
        EXPECT_TRUE(canvas.dc.TextOut(0, 50, text));
    }
}

TEST_F(LayoutFixture, NoLineStartsWithClosingPunctuationOrEndsWithAnOpeningBracket)
{
    const CString text
        = S("「今日は、いい天気ですね。」と彼女は言った（とても小さな声で）。ちょっとだけ、ゆっくり"
            "歩こう。ケーキ、ショートケーキ、チョコレートケーキ！　どれにしよう？」「ぁ」と言う。ちぇ、まあい"
            "い。");
    const char* const notFirst[] = { "。", "、", "」", "）", "ー", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ",
        "ゅ", "ょ", "ッ", "！", "？" };
    const char* const notLast[] = { "「", "（" };
    // Every column from three characters (the longest run that may not be broken) to twelve: a
    // break between any two characters would put each of these at a line start somewhere.
    for (int width = 3 * full; width <= 12 * full; width += 3) {
        layout.Layout(text, *font.GetImpl(), CTextLayout::Wrap::Words, width);
        ASSERT_GT(layout.Lines().size(), 1u);
        ExpectLinesCoverTheText(text);
        for (const CString& line : LineTexts(text)) {
            for (const char* mark : notFirst)
                EXPECT_NE(line.rfind(S(mark), 0), 0u) << "width " << width << ": " << ToUtf8(line);
            for (const char* mark : notLast) {
                const CString sjis = S(mark);
                EXPECT_FALSE(line.size() >= 2 && line.compare(line.size() - 2, 2, sjis) == 0)
                    << "width " << width << ": " << ToUtf8(line);
            }
        }
        for (const auto& line : layout.Lines())
            EXPECT_LE(line.width, width);
    }
}

TEST_F(LayoutFixture, WaveDashDoesNotStartALine)
{
    // 〜 is 81 60 in the code page, which decodes to the full-width tilde.
    const CString text = S("あいう〜えおか〜きくけ〜こさし〜");
    for (int width = 2 * full; width <= 6 * full; width += full) {
        layout.Layout(text, *font.GetImpl(), CTextLayout::Wrap::Words, width);
        for (const CString& line : LineTexts(text))
            EXPECT_NE(line.rfind("\x81\x60", 0), 0u) << "width " << width << ": " << ToUtf8(line);
    }
}

TEST_F(LayoutFixture, AWordWiderThanTheColumnIsBrokenInsideIt)
{
    const CString text(150, 'W');
    TestCanvas canvas(640, 400);
    canvas.dc.SelectObject(&font);
    const int height = DrawWrappedText(&canvas.dc, text, 20, 10, 120);
    EXPECT_GE(height, 16 * (150 * half / 100));
    const RECT ink = InkBounds(canvas.dc, 640, 400);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 120);
    layout.Layout(text, *font.GetImpl(), CTextLayout::Wrap::Words, 100);
    const auto& lines = layout.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].width, 100);
        if (i + 1 < lines.size()) {
            EXPECT_GT(lines[i].width, 100 - half); // filled as far as it goes
        }
    }
    ExpectLinesCoverTheText(text);
}

TEST_F(LayoutFixture, AColumnNarrowerThanOneCharacterHoldsOneCharacterPerLine)
{
    const CString text = S("あいう");
    for (int width : { 5, 0, -10 }) {
        layout.Layout(text, *font.GetImpl(), CTextLayout::Wrap::Words, width);
        EXPECT_EQ(LineTexts(text), (std::vector<CString> { S("あ"), S("い"), S("う") })) << width;
    }
    TestCanvas canvas(100, 100);
    canvas.dc.SelectObject(&font);
    EXPECT_EQ(DrawWrappedText(&canvas.dc, text, 50, 0, 55), 48);
    EXPECT_LE(InkBounds(canvas.dc, 100, 100).right, 55);
}

TEST_F(LayoutFixture, BlanksAtALineEndTakeNoRoomAndDoNotStartTheNextLine)
{
    struct Case {
        const char* text;
        int columns; // of half-width characters
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        { "aaaa bbbb", 4, { "aaaa ", "bbbb" } }, // the blank fits only if it takes no room
        { "aaaa    bbbb", 5, { "aaaa    ", "bbbb" } },
        { "aa bb cc", 5, { "aa bb ", "cc" } },
        { "  indented", 20, { "  indented" } }, // blanks at the start of a paragraph stay
        { "one\n  two", 20, { "one", "  two" } },
    };
    for (const Case& c : cases) {
        layout.Layout(c.text, *font.GetImpl(), CTextLayout::Wrap::Words, c.columns * half);
        std::vector<CString> expected(c.lines.begin(), c.lines.end());
        EXPECT_EQ(LineTexts(c.text), expected) << c.text;
    }
}

TEST_F(LayoutFixture, LineWidthsLeaveOutTrailingBlanks)
{
    layout.Layout(S("ab  \nあ　"), *font.GetImpl(), CTextLayout::Wrap::Words, 1000);
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_EQ(layout.Lines()[0].width, 2 * half);
    EXPECT_EQ(layout.Lines()[1].width, full);
}

TEST_F(LayoutFixture, LatinWordsBreakAtSpacesNotInsideWords)
{
    const CString text = "the quick brown fox jumps over the lazy dog";
    layout.Layout(text, *font.GetImpl(), CTextLayout::Wrap::Words, 12 * half);
    for (const CString& line : LineTexts(text)) {
        const size_t last = line.find_last_not_of(' ');
        ASSERT_NE(last, CString::npos);
        // Every line ends at the end of a word of the text.
        const size_t at = text.find(line);
        ASSERT_NE(at, CString::npos);
        const size_t after = at + last + 1;
        EXPECT_TRUE(after == text.size() || text[after] == ' ') << line;
    }
}

TEST_F(LayoutFixture, LayoutTimeGrowsLinearlyWithTheText)
{
    // A text of one very long word and one of many short lines both lay out; the break search
    // never rescans what it has placed (a quadratic search would take minutes here).
    const CString longWord(400000, 'x');
    layout.Layout(longWord, *font.GetImpl(), CTextLayout::Wrap::Words, 300);
    EXPECT_EQ(layout.Lines().size(), size_t((400000 + 300 / half - 1) / (300 / half)));
    CString manyLines;
    for (int i = 0; i < 20000; ++i)
        manyLines += S("行\n");
    layout.Layout(manyLines, *font.GetImpl(), CTextLayout::Wrap::Words, 300);
    EXPECT_EQ(layout.Lines().size(), 20000u);
}

} // namespace
