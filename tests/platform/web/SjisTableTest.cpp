#include "platform/web/SjisTable.h"
#include "platform/Sjis.h"
#include "platform/posix/SjisDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The web's Shift_JIS decoder gives six pairs of row 1 as JIS look-alikes; the table must hold the
// code page's own characters, which the other editions show and write.
TEST(CodePageCharacter, TakesTheCodePagesOwnCharacterForTheWebsLookAlikes)
{
    struct Case {
        unsigned trail;
        char16_t web; // what a browser's decoder gives
        char16_t codePage;
    };
    const Case cases[] = {
        { 0x60, 0x301C, 0xFF5E }, // wave dash / full-width tilde
        { 0x61, 0x2016, 0x2225 }, // double vertical line / parallel to
        { 0x7C, 0x2212, 0xFF0D }, // minus sign / full-width hyphen-minus
        { 0x91, 0x00A2, 0xFFE0 }, // cent
        { 0x92, 0x00A3, 0xFFE1 }, // pound
        { 0xCA, 0x00AC, 0xFFE2 }, // not sign
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageCharacter(0x81, c.trail, c.web), c.codePage) << std::hex << c.trail;
        // A decoder that already gives the code page's character (node's) keeps it.
        EXPECT_EQ(CodePageCharacter(0x81, c.trail, c.codePage), c.codePage) << std::hex << c.trail;
    }
    // The same characters elsewhere are no look-alikes: only these six codes are taken over.
    EXPECT_EQ(CodePageCharacter(0x81, 0x5C, 0x2015), 0x2015);
    EXPECT_EQ(CodePageCharacter(0x87, 0x60, 0x301C), 0x301C);
}

TEST(SjisTable, HoldsTheCodePageInBothDirections)
{
    const CSjisTable& table = SjisTable();
    struct Case {
        unsigned code; // one byte, or lead << 8 | trail
        char16_t c;
    };
    const Case cases[] = {
        { 0x5C, u'\\' }, // ASCII stays itself
        { 0x7E, u'~' }, { 0xB1, u'ｱ' }, { 0x82A0, u'あ' }, { 0x835C, u'ソ' }, // trail byte 5C
        { 0x8160, 0xFF5E }, { 0x8740, u'①' }, // NEC's row 13
        { 0xFA40, u'ⅰ' }, // IBM's extension
        { 0xF040, 0xE000 }, // the user-defined area
    };
    for (const Case& c : cases) {
        const char16_t decoded = c.code < 0x100 ? table.single[c.code] : table.pair[c.code];
        EXPECT_EQ(decoded, c.c) << std::hex << c.code;
        EXPECT_EQ(table.Bytes(c.c), c.code) << std::hex << c.code;
    }
    // Unassigned: no character.
    EXPECT_EQ(table.pair[0x8540], CSjisTable::kInvalid);
    EXPECT_EQ(table.single[0x80], CSjisTable::kInvalid);
    // A character with a second code in NEC's selection of IBM's extension is written with IBM's.
    EXPECT_EQ(table.pair[0xED40], table.pair[0xFA5C]);
    EXPECT_EQ(table.Bytes(table.pair[0xED40]), 0xFA5Cu);
}

TEST(CSjisDecoder, PiecesGiveWhatTheWholeTextGives)
{
    const std::string text = "\x82\xA0\x83\x5C"
                             "a\x81 \x85\x40\xB1\x82";
    std::string whole;
    CSjisDecoder().Decode(whole, text);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        CSjisDecoder decoder;
        std::string pieces;
        decoder.Decode(pieces, std::string_view(text).substr(0, cut), false);
        decoder.Decode(pieces, std::string_view(text).substr(cut), true);
        EXPECT_EQ(pieces, whole) << cut;
    }
    EXPECT_EQ(whole, "あソa\xEF\xBF\xBD \xEF\xBF\xBDｱ\xEF\xBF\xBD");
}

} // namespace
