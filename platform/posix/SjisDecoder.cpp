#include "platform/posix/SjisDecoder.h"

#include "platform/Sjis.h"
#include "platform/posix/Icu.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsTrailByte(unsigned c)
{
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// A character's UTF-8 bytes packed for one four-byte store: the bytes in memory order in the low
// three bytes, their count in the top byte.
std::uint32_t PackedUtf8(char16_t c)
{
    unsigned char bytes[3] {};
    int count = 0;
    if (c < 0x80) {
        bytes[count++] = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
        bytes[count++] = static_cast<unsigned char>(0xC0 | (c >> 6));
        bytes[count++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
        bytes[count++] = static_cast<unsigned char>(0xE0 | (c >> 12));
        bytes[count++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        bytes[count++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(count) << 24);
}

// A single byte: ASCII, half-width katakana, or no character.
char16_t SingleByte(unsigned c)
{
    if (c < 0x80)
        return static_cast<char16_t>(c);
    if (c >= 0xA1 && c <= 0xDF)
        return static_cast<char16_t>(0xFF61 + (c - 0xA1));
    return kReplacement;
}

struct CTables {
    std::array<std::uint32_t, 256> single {};
    std::array<std::uint32_t, 0x10000> pair {}; // indexed by lead << 8 | trail
};

// Every lead byte paired with every trail byte, decoded once by the converter. Each pair is one
// character of the code page, or one it does not assign (U+FFFD), so decoding all pairs in one run
// keeps step with them; should the count not match, each pair is decoded on its own.
const CTables& Tables()
{
    static const auto* s_tables = [] {
        auto* tables = new CTables;
        for (unsigned c = 0; c < 256; ++c)
            tables->single[c] = PackedUtf8(SingleByte(c));
        tables->pair.fill(PackedUtf8(kReplacement));
        std::string pairs;
        std::vector<unsigned> codes;
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (!IsTrailByte(trail))
                    continue;
                pairs += static_cast<char>(lead);
                pairs += static_cast<char>(trail);
                codes.push_back(lead << 8 | trail);
            }
        }
        ConverterPtr decoder = OpenSjisDecoder();
        if (!decoder)
            return tables;
        auto decode = [&](const char* bytes, size_t size, UChar* units, size_t room) {
            UErrorCode status = U_ZERO_ERROR;
            const int32_t count = ucnv_toUChars(
                decoder.get(), units, static_cast<int32_t>(room), bytes, static_cast<int32_t>(size), &status);
            return U_SUCCESS(status) ? static_cast<size_t>(count) : size_t(0);
        };
        std::vector<UChar> units(pairs.size());
        if (decode(pairs.data(), pairs.size(), units.data(), units.size()) == codes.size()) {
            for (size_t i = 0; i < codes.size(); ++i)
                tables->pair[codes[i]] = PackedUtf8(units[i]);
            return tables;
        }
        for (size_t i = 0; i < codes.size(); ++i) {
            UChar unit[2];
            if (decode(pairs.data() + 2 * i, 2, unit, 2) == 1)
                tables->pair[codes[i]] = PackedUtf8(unit[0]);
        }
        return tables;
    }();
    return *s_tables;
}

// Stores a packed character (four bytes written, its count kept) and returns the next position.
char* Put(char* out, std::uint32_t packed)
{
    std::memcpy(out, &packed, 4);
    return out + (packed >> 24);
}

} // namespace

void CSjisDecoder::Decode(std::string& out, std::string_view piece, bool last)
{
    const CTables& tables = Tables();
    const std::uint32_t replacement = tables.single[0xFF];
    // No byte grows beyond three bytes of UTF-8, counting a lead byte carried over from before, and
    // the last store writes one byte more than it keeps.
    const size_t start = out.size();
    out.resize(start + 3 * piece.size() + 4);
    char* put = out.data() + start;
    const auto* at = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* end = at + piece.size();
    if (m_nPendingLead >= 0 && at != end) {
        if (IsTrailByte(*at))
            put = Put(put, tables.pair[static_cast<unsigned>(m_nPendingLead) << 8 | *at++]);
        else
            put = Put(put, replacement); // a lead byte without its trail loses only itself
        m_nPendingLead = -1;
    }
    while (at != end) {
        const unsigned c = *at;
        if (!IsLeadByte(static_cast<unsigned char>(c))) {
            put = Put(put, tables.single[c]);
            ++at;
        } else if (at + 1 == end) {
            m_nPendingLead = static_cast<int>(c);
            ++at;
        } else if (IsTrailByte(at[1])) {
            put = Put(put, tables.pair[c << 8 | at[1]]);
            at += 2;
        } else {
            put = Put(put, replacement);
            ++at;
        }
    }
    if (last && m_nPendingLead >= 0) {
        put = Put(put, replacement);
        m_nPendingLead = -1;
    }
    out.resize(static_cast<size_t>(put - out.data()));
}
