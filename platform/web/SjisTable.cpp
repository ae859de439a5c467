#include "platform/web/SjisTable.h"

#include "platform/Sjis.h"

#include <emscripten.h>
#include <vector>

namespace {

// Decodes each two-byte sequence on its own with the page's Shift_JIS decoder: one unit each,
// U+FFFD for a pair that is no single character. Returns 0 when there is no such decoder.
// clang-format off
EM_JS(int, DecodeSjisPairs, (const unsigned char* bytes, int pairs, char16_t* out), {
    let decoder;
    try {
        decoder = new TextDecoder('shift_jis');
    } catch (e) {
        return 0;
    }
    for (let i = 0; i < pairs; ++i) {
        const text = decoder.decode(HEAPU8.subarray(bytes + 2 * i, bytes + 2 * i + 2));
        HEAPU16[(out >> 1) + i] = text.length === 1 ? text.charCodeAt(0) : 0xFFFD;
    }
    return 1;
});
// clang-format on

CSjisTable* MakeTable()
{
    auto* table = new CSjisTable;
    for (unsigned c = 0; c < 256; ++c) {
        if (c < 0x80)
            table->single[c] = static_cast<char16_t>(c); // ASCII bytes stay themselves, as on Windows
        else if (c >= 0xA1 && c <= 0xDF)
            table->single[c] = static_cast<char16_t>(0xFF61 + (c - 0xA1));
        else
            table->single[c] = CSjisTable::kInvalid;
        if (table->single[c] != CSjisTable::kInvalid)
            table->encode[table->single[c]] = static_cast<std::uint16_t>(c);
    }
    table->pair.fill(CSjisTable::kInvalid);
    std::vector<unsigned char> bytes;
    std::vector<unsigned> codes;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsSjisTrailByte(trail))
                continue;
            bytes.push_back(static_cast<unsigned char>(lead));
            bytes.push_back(static_cast<unsigned char>(trail));
            codes.push_back(lead << 8 | trail);
        }
    }
    std::vector<char16_t> units(codes.size());
    if (!DecodeSjisPairs(bytes.data(), static_cast<int>(codes.size()), units.data()))
        return table;
    for (size_t i = 0; i < codes.size(); ++i) {
        const unsigned lead = codes[i] >> 8, trail = codes[i] & 0xFF;
        const char16_t c = CodePageCharacter(lead, trail, units[i]);
        table->pair[codes[i]] = c;
        // A character with several codes is written with its first, as Windows writes it, except
        // that the duplicates of IBM's extension in rows ED and EE give way to its own rows FA to FC.
        if (c != CSjisTable::kInvalid && table->encode[c] == 0 && lead != 0xED && lead != 0xEE)
            table->encode[c] = static_cast<std::uint16_t>(codes[i]);
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        const char16_t c = table->pair[codes[i]];
        if (c != CSjisTable::kInvalid && table->encode[c] == 0)
            table->encode[c] = static_cast<std::uint16_t>(codes[i]);
    }
    // Look-alikes the code page lacks are written as the character they pass for, as Windows' own
    // conversion does.
    const struct {
        char16_t c;
        std::uint16_t bytes;
    } lookAlikes[] = {
        { 0x301C, 0x8160 }, // wave dash
        { 0x2016, 0x8161 }, // double vertical line
        { 0x2212, 0x817C }, // minus sign
        { 0x00A2, 0x8191 }, // cent sign
        { 0x00A3, 0x8192 }, // pound sign
        { 0x00AC, 0x81CA }, // not sign
        { 0x2014, 0x815C }, // em dash, the code page's horizontal bar
        { 0x00A5, 0x005C }, // yen sign, which the backslash shows as in Japanese fonts
        { 0x203E, 0x007E }, // overline
    };
    for (const auto& l : lookAlikes) {
        if (table->encode[l.c] == 0)
            table->encode[l.c] = l.bytes;
    }
    return table;
}

} // namespace

bool IsSjisTrailByte(unsigned c)
{
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

char16_t CodePageCharacter(unsigned lead, unsigned trail, char16_t decoded)
{
    if (lead != 0x81)
        return decoded;
    switch (trail) {
    case 0x60:
        return decoded == 0x301C ? 0xFF5E : decoded;
    case 0x61:
        return decoded == 0x2016 ? 0x2225 : decoded;
    case 0x7C:
        return decoded == 0x2212 ? 0xFF0D : decoded;
    case 0x91:
        return decoded == 0x00A2 ? 0xFFE0 : decoded;
    case 0x92:
        return decoded == 0x00A3 ? 0xFFE1 : decoded;
    case 0xCA:
        return decoded == 0x00AC ? 0xFFE2 : decoded;
    default:
        return decoded;
    }
}

const CSjisTable& SjisTable()
{
    static const CSjisTable* s_table = MakeTable();
    return *s_table;
}
