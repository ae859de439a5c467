#include "report/Reports.h"
#include "tests/report/ReportTestSupport.h"

#include <gtest/gtest.h>

using report_test::S;

namespace {

CString Repeat(const CString& piece, int times)
{
    CString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// `n` full-width characters "あ" (two bytes each).
CString Wide(int n)
{
    return Repeat(S("あ"), n);
}

struct Case {
    const char* note;
    CString text;
    int width;
    CString expected;
};

TEST(WrapText, InsertsLineFeedsByCharacters)
{
    const CString a = S("あ");
    const CString so = S("ソ"); // trail byte 0x5C, a backslash when read as ASCII
    const CString kana = S("ｱ"); // half-width katakana: one byte
    const Case cases[] = {
        // The four examples of the rule: first line `width`, later lines `width` - 1.
        { "ten ASCII", "ABCDEFGHIJ", 4, "ABCD\nEFG\nHIJ\n" },
        { "eight ASCII", "ABCDEFGH", 4, "ABCD\nEFG\nH" },
        { "exactly one group", "ABCD", 4, "ABCD\n" },
        { "short", "ABC", 4, "ABC" },
        { "empty", "", 4, "" },
        // Diagnosis headings at width 28: 28 + 27k ends with a LF.
        { "27 wide", Wide(27), 28, Wide(27) },
        { "28 wide", Wide(28), 28, Wide(28) + "\n" },
        { "29 wide", Wide(29), 28, Wide(28) + "\n" + Wide(1) },
        { "54 wide", Wide(54), 28, Wide(28) + "\n" + Wide(26) },
        { "55 wide", Wide(55), 28, Wide(28) + "\n" + Wide(27) + "\n" },
        { "82 wide", Wide(82), 28, Wide(28) + "\n" + Wide(27) + "\n" + Wide(27) + "\n" },
        { "83 wide", Wide(83), 28, Wide(28) + "\n" + Wide(27) + "\n" + Wide(27) + "\n" + Wide(1) },
        // Diagnoses at width 30.
        { "30 wide", Wide(30), 30, Wide(30) + "\n" },
        { "31 wide", Wide(31), 30, Wide(30) + "\n" + Wide(1) },
        { "59 wide", Wide(59), 30, Wide(30) + "\n" + Wide(29) + "\n" },
        { "60 wide", Wide(60), 30, Wide(30) + "\n" + Wide(29) + "\n" + Wide(1) },
        // Double-byte, half-width katakana and ASCII are one character each; no pair is split.
        { "mixed", a + kana + "A" + a + kana + "B" + a, 4,
            a + kana + "A" + a + "\n" + kana + "B" + a + "\n" },
        { "odd byte count", "A" + a + a + a + "B", 2, "A" + a + "\n" + a + "\n" + a + "\n" + "B\n" },
        { "trail byte 0x5C", Repeat(so, 5), 4, Repeat(so, 4) + "\n" + so },
        // A lead byte takes whatever byte follows it, even ASCII.
        { "lead before ASCII",
            "\x82"
            "AB",
            2,
            "\x82"
            "AB\n" },
        // A lead byte at the very end counts as a character of one byte.
        { "lone lead at end", "AB\x82", 3, "AB\x82\n" },
        { "lone lead alone", "ABC\x82", 5, "ABC\x82" },
        // An existing LF is an ordinary character and does not restart the count.
        { "existing LF", "AB\nCDEF", 4, "AB\nC\nDEF\n" },
        // Width 2: every later line is one character.
        { "width 2", "ABCDE", 2, "AB\nC\nD\nE\n" },
        // Below 2 the text comes back as it is.
        { "width 1", "ABCDEFGH", 1, "ABCDEFGH" },
        { "width 0", "ABCDEFGH", 0, "ABCDEFGH" },
        { "negative width", Wide(5), -3, Wide(5) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(WrapText(c.text, c.width), c.expected);
    }
}

TEST(WrapText, LeavesTheCallersTextAlone)
{
    const CString text = Wide(40);
    const CString copy = text;
    const CString wrapped = WrapText(text, 30);
    EXPECT_EQ(text, copy);
    EXPECT_NE(wrapped, text);
}

TEST(WrapText, LongTextHasEveryGroupOfTheRightSize)
{
    // 10,000 full-width characters at width 30: 30, then groups of 29, the last one partial.
    const CString wrapped = WrapText(Wide(10000), 30);
    size_t start = 0;
    std::vector<size_t> lengths;
    for (size_t lf = wrapped.find('\n'); lf != CString::npos; lf = wrapped.find('\n', start)) {
        lengths.push_back((lf - start) / 2);
        start = lf + 1;
    }
    const size_t rest = (wrapped.size() - start) / 2;
    ASSERT_EQ(lengths.size(), 1 + (10000 - 30) / 29);
    EXPECT_EQ(lengths.front(), 30u);
    for (size_t i = 1; i < lengths.size(); ++i)
        ASSERT_EQ(lengths[i], 29u) << "line " << i;
    EXPECT_EQ(rest, (10000 - 30) % 29);
}

} // namespace
