// Long texts are measured whole but laid out only as far as they can show: the lines drawn must be
// exactly the lines of the whole layout, and the height exactly its height.
#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/WrappedText.h"
#include "canvas/freetype/CTextLayout.h"
#include "canvas/freetype/FontImpl.h"
#include "canvas/raster/CRasterDC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pieces that exercise the line-breaking rules: kana and kanji, closing and opening brackets,
// small kana, the wave dash, blanks of both widths, digits, ASCII words, line feeds, an invalid
// byte.
const std::vector<CString>& Pieces()
{
    static const std::vector<CString> pieces = {
        ToSjis("あいう"),
        ToSjis("漢字"),
        ToSjis("。"),
        ToSjis("、"),
        ToSjis("「"),
        ToSjis("」"),
        ToSjis("ッ"),
        ToSjis("ー"),
        ToSjis("〜"),
        ToSjis("　"),
        " ",
        "   ",
        "123",
        "3.14",
        "word",
        "supercalifragilistic",
        "\r\n",
        "\n",
        "\"",
        "(",
        ")",
        "\xFF",
        ToSjis("ｶﾀｶﾅ"),
    };
    return pieces;
}

CString RandomText(std::uint32_t seed, size_t bytes)
{
    CString text;
    while (text.size() < bytes) {
        seed = seed * 1664525u + 1013904223u;
        text += Pieces()[(seed >> 8) % Pieces().size()];
    }
    return text;
}

struct Line {
    size_t byteBegin, byteEnd;
    int width;
    bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(const CTextLayout& layout)
{
    std::vector<Line> lines;
    for (const auto& line : layout.Lines())
        lines.push_back({ line.byteBegin, line.byteEnd, line.width });
    return lines;
}

struct LongText : testing::Test {
    CFont font;
    void SetUp() override
    {
        ASSERT_TRUE(font.CreateFont(12, FW_NORMAL, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック")));
    }
};

TEST_F(LongText, BeginningAndPiecesOfALayoutAgreeWithTheWholeLayout)
{
    struct Case {
        const char* what;
        CString text;
        int width;
    };
    const Case cases[] = {
        { "mixed text", RandomText(1, 200000), 540 },
        { "mixed text, narrow column", RandomText(2, 100000), 40 },
        { "a column narrower than a character", RandomText(3, 30000), 3 },
        { "one word", CString(200000, 'W'), 540 },
        { "one word after a few lines", RandomText(4, 3000) + CString(200000, 'x'), 300 },
        { "blanks only", CString(100000, ' '), 540 },
        { "line feeds only", CString(50000, '\n'), 540 },
    };
    CTextLayout whole;
    CTextLayout beginning;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        whole.Layout(c.text, *font.GetImpl(), CTextLayout::Wrap::Words, c.width);
        const std::vector<Line> all = Lines(whole);
        for (size_t bytes : { size_t(1), size_t(300), size_t(5000), size_t(70001), c.text.size() }) {
            beginning.LayoutBeginning(c.text, *font.GetImpl(), c.width, bytes);
            const std::vector<Line> first = Lines(beginning);
            ASSERT_LE(first.size(), all.size()) << bytes;
            EXPECT_EQ(first, std::vector<Line>(all.begin(), all.begin() + first.size())) << bytes;
            if (bytes >= c.text.size()) {
                EXPECT_EQ(first.size(), all.size()) << "the whole text gives every line";
            }
        }
        for (size_t piece : { size_t(2000), size_t(65536) })
            EXPECT_EQ(beginning.CountLines(c.text, *font.GetImpl(), c.width, piece), all.size())
                << "counted " << piece << " bytes at a time";
    }
}

// A choice that starts on the canvas and runs far below it: the pixels on the canvas are those of
// the text drawn without the shortcut, and the height (which places the hit rectangles) is the
// whole text's.
TEST_F(LongText, LongTextRunningBelowTheCanvasDrawsAndMeasuresAsAShortOne)
{
    const CString tail = RandomText(7, 300000);
    const CString head = tail.substr(0, 6000); // below the shortcut's size, drawn the plain way
    CTextLayout whole;
    whole.Layout(tail, *font.GetImpl(), CTextLayout::Wrap::Words, 540);
    const int expectedHeight = static_cast<int>(whole.Lines().size()) * font.GetImpl()->cellHeight;

    auto draw = [&](const CString& text, int* height) {
        auto canvas = std::make_unique<CBitmap>(640, 480);
        CRasterDC dc(canvas.get());
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        *height = DrawWrappedText(&dc, text, 50, 220, 590);
        return canvas;
    };
    int longHeight = 0;
    int shortHeight = 0;
    const auto longCanvas = draw(tail, &longHeight);
    const auto shortCanvas = draw(head, &shortHeight);
    EXPECT_EQ(longHeight, expectedHeight);
    EXPECT_GT(shortHeight, 480 - 220) << "the short text also fills the canvas below 220";
    const std::uint32_t* a = longCanvas->Pixels();
    const std::uint32_t* b = shortCanvas->Pixels();
    int differing = 0;
    for (int i = 0; i < 640 * 480; ++i)
        differing += a[i] != b[i];
    EXPECT_EQ(differing, 0);
}

// The height of a long text is remembered per font and column: measuring it again, or in another
// column, gives the whole layout's height each time.
TEST_F(LongText, RememberedHeightsBelongToTheirColumn)
{
    const CString text = RandomText(9, 150000);
    CBitmap canvas(8, 8);
    CRasterDC dc(&canvas);
    dc.SelectObject(&font);
    CTextLayout whole;
    for (int round = 0; round < 2; ++round) {
        for (int width : { 540, 300, 541 }) {
            whole.Layout(text, *font.GetImpl(), CTextLayout::Wrap::Words, width);
            EXPECT_EQ(MeasureWrappedText(&dc, text, 10, 0, 10 + width),
                static_cast<int>(whole.Lines().size()) * font.GetImpl()->cellHeight)
                << width << " round " << round;
        }
    }
    CString changed = text;
    changed[1000] = '\n';
    whole.Layout(changed, *font.GetImpl(), CTextLayout::Wrap::Words, 540);
    EXPECT_EQ(MeasureWrappedText(&dc, changed, 10, 0, 550),
        static_cast<int>(whole.Lines().size()) * font.GetImpl()->cellHeight)
        << "a text of the same length with other bytes is measured anew";
}

} // namespace
