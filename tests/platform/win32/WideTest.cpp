#include "platform/win32/Wide.h"

#include "platform/Sjis.h"

#include <gtest/gtest.h>

namespace {

// The game's strings are code page 932 whatever the system's code page is; the conversions must not
// depend on it (the suite runs under both 932 and 1252).
TEST(WideFromSjis, DecodesCodePage932)
{
    struct Case {
        std::string sjis;
        std::wstring wide;
    };
    const Case cases[] = {
        { "", L"" }, { "abc", L"abc" }, { "\x83\x4A\x83\x69\x83\x8A\x83\x47", L"カナリエ" },
        { "\x83\x5C\x95\x5C", L"ソ表" }, // trail bytes that are backslashes
        { "\xB6\xC5", L"ｶﾅ" }, // half-width katakana, one byte each
        { "\x81\x60", L"\xFF5E" }, // the code page's wave dash
        { "a\x85\x40z", L"a\xFFFDz" }, // a pair the code page does not assign
        { "a\x83", L"a\xFFFD" }, // a lead byte cut off at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideFromSjis(c.sjis), c.wide) << ToUtf8(c.sjis);
}

TEST(SjisFromWide, EncodesAndMarksWhatTheCodePageLacks)
{
    EXPECT_EQ(SjisFromWide(L"カナリエ"), "\x83\x4A\x83\x69\x83\x8A\x83\x47");
    EXPECT_EQ(SjisFromWide(L"x\xAC00y"), "x?y"); // a Hangul syllable
    EXPECT_EQ(SjisFromWide(L""), "");
}

TEST(ToSjis, LookAlikesTakeTheCodePagesUsualBytes)
{
    EXPECT_EQ(ToSjis("〜"), "\x81\x60"); // U+301C, as the wave dash 81 60
    EXPECT_EQ(ToSjis("‖"), "\x81\x61"); // U+2016
    EXPECT_EQ(ToSjis("−"), "\x81\x7C"); // U+2212
    EXPECT_EQ(ToSjis("—"), "\x81\x5C"); // U+2014
    EXPECT_EQ(ToSjis("¦"), "\xFA\x55"); // U+00A6
    EXPECT_EQ(ToSjis("¢"), "?");
}

} // namespace
