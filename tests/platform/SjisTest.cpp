#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsLeadByte, BoundariesOfBothLeadRanges)
{
    struct Case {
        unsigned char byte;
        bool lead;
    };
    const Case cases[] = {
        { 0x40, false }, // ASCII
        { 0x5C, false }, // backslash, also a trail byte
        { 0x80, false }, // just below the first range
        { 0x81, true },
        { 0x9F, true },
        { 0xA0, false }, // just above it
        { 0xA1, false }, // half-width katakana
        { 0xDF, false },
        { 0xE0, true },
        { 0xFC, true },
        { 0xFD, false }, // just above the second range
        { 0xFF, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLeadByte(c.byte), c.lead) << std::hex << int(c.byte);
}

TEST(ToSjis, GivesCodePage932Bytes)
{
    struct Case {
        const char* utf8;
        std::string sjis;
    };
    const Case cases[] = {
        { "abc\\", "abc\\" }, // ASCII passes unchanged
        { "あ", "\x82\xA0" },
        { "ソ", "\x83\x5C" }, // trail byte is a backslash
        { "表", "\x95\x5C" },
        { "ぽるみね", "\x82\xDB\x82\xE9\x82\xDD\x82\xCB" },
        { "ｱ", "\xB1" }, // half-width katakana is one byte
        { "～", "\x81\x60" },
        { "〜", "\x81\x60" }, // the wave dash takes the code page's usual byte pair
        { "—", "\x81\x5C" }, // so does the em dash
        { "😀", "?" }, // a character the code page lacks
        { "a\xFF"
          "b",
            "a?b" }, // invalid UTF-8
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToSjis(c.utf8), c.sjis) << c.utf8;
}

TEST(ToUtf8, DecodesAndMarksInvalidBytesVisibly)
{
    struct Case {
        std::string sjis;
        const char* utf8;
    };
    const Case cases[] = {
        { "\x83\x5C\x95\x5C", "ソ表" },
        { "\xB1\xB2", "ｱｲ" },
        { "a\x80"
          "b",
            "a\xEF\xBF\xBD"
            "b" }, // a byte that is no character becomes U+FFFD
        { "\xFF", "\xEF\xBF\xBD" },
        { "\x81 ", "\xEF\xBF\xBD " }, // a lead byte with a bad trail: only the lead byte is lost
        { "\x82", "\xEF\xBF\xBD" }, // a lone lead byte at the end
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(c.sjis), c.utf8) << c.utf8;
}

TEST(ToUtf8, RoundTripsEveryHiraganaAndKatakana)
{
    std::string utf8;
    for (char32_t cp = 0x3041; cp <= 0x30F6; ++cp) {
        if (cp >= 0x3094 && cp <= 0x30A0)
            continue; // small ka and ke, voiced u in hiragana and marks the code page lacks
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
    const std::string sjis = ToSjis(utf8);
    EXPECT_EQ(sjis.find('?'), std::string::npos);
    EXPECT_TRUE(IsValidSjis(sjis));
    EXPECT_EQ(ToUtf8(sjis), utf8);
}

TEST(IsValidSjis, FindsTheFirstBadByte)
{
    const std::string longValid = std::string(1000, 'a') + "\x82\xA0";
    struct Case {
        std::string bytes;
        bool valid;
        size_t badOffset;
        const char* what;
    };
    const Case cases[] = {
        { "", true, 0, "empty text" },
        { "abc \\ ~", true, 0, "ASCII" },
        { "\x82\xA0\x83\x5C\x95\x5C", true, 0, "kana and kanji, trail byte 5C" },
        { "\xA1\xB1\xDF", true, 0, "half-width katakana" },
        { "\x81\x40\xFC\x4B", true, 0, "first and last double-byte characters" },
        { "\xF0\x40", true, 0, "user-defined area" },
        { longValid, true, 0, "long valid text" },
        { "ab\x82", false, 2, "lone lead byte at the end" },
        { "a\x81 b", false, 1, "trail byte out of range" },
        { "\x81\x7F", false, 0, "7F is never a trail byte" },
        { "\x85\x40", false, 0, "unassigned double-byte code" },
        { "x\x80", false, 1, "0x80" },
        { "xy\xA0", false, 2, "0xA0" },
        { "\x82\xA0\xFD", false, 2, "0xFD" },
        { "\xFE", false, 0, "0xFE" },
        { "abc\xFF", false, 3, "0xFF" },
        { longValid + "\x80", false, 1002, "bad byte after a long valid run" },
        { std::string(5000, 'a') + "\x82", false, 5000, "lone lead byte after a long run" },
    };
    for (const Case& c : cases) {
        size_t offset = 12345;
        EXPECT_EQ(IsValidSjis(c.bytes, &offset), c.valid) << c.what;
        if (!c.valid) {
            EXPECT_EQ(offset, c.badOffset) << c.what;
        }
        EXPECT_EQ(IsValidSjis(c.bytes), c.valid) << c.what; // the offset is optional
    }
}

} // namespace
