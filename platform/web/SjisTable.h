#pragma once

#include <array>
#include <cstdint>

// Code page 932 in both directions, read once from the browser's own Shift_JIS decoder (the
// TextDecoder of the page, or of node under the tests), as the Windows edition asks the system.
struct CSjisTable {
    static constexpr char16_t kInvalid = 0xFFFD;

    std::array<char16_t, 256> single {}; // one-byte characters; kInvalid for a lead byte or no character
    std::array<char16_t, 0x10000> pair {}; // indexed by lead << 8 | trail; kInvalid where unassigned
    std::array<std::uint16_t, 0x10000> encode {}; // the bytes of a character: one (< 0x100) or two; 0 if none

    // A character as the code page gives it to UTF-16: one unit, or none when it has no bytes.
    std::uint16_t Bytes(char32_t c) const { return c < 0x10000 ? encode[c] : 0; }
};

bool IsSjisTrailByte(unsigned c);

const CSjisTable& SjisTable();

// The browser's decoder follows the web's Shift_JIS, which gives six characters of the code page as
// their JIS look-alikes (81 60 as the wave dash, 81 7C as the minus sign ...). The Windows system and
// ICU, and with them the other editions, give the code page's own; so does this table.
char16_t CodePageCharacter(unsigned lead, unsigned trail, char16_t decoded);
