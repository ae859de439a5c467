/*
 * Decodes and encodes UTF-8 by hand, and turns UTF-8 into Shift-JIS through a lookup table.
 * Utf8ToSjis walks its input with NextUtf8, which moves the shared offset on. It writes each
 * character's one or two table bytes, or the caller's replacement when the table gives 0.
 */
#include "platform/web/Utf8.h"

#include "platform/web/SjisTable.h"

char32_t NextUtf8(std::string_view text, size_t& at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned c = byte(at);
    int length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (c < 0x80) {
        ++at;
        return c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        length = 2, cp = c & 0x1F, least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, cp = c & 0x0F, least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, cp = c & 0x07, least = 0x10000;
    } else {
        ++at;
        return 0xFFFD;
    }
    // A sequence cut short by the end of the text uses up only its lead byte.
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(at + static_cast<size_t>(i));
        // Only the lead byte is used up on failure, so the byte that broke the sequence is decoded
        // again on the next call.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    // For example, E3 81 82 builds 0x3, then 0xC1, then 0x3042, which is kept. E0 80 80 builds 0,
    // which is below 0x800 and so an overlong form, and gives U+FFFD.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return 0xFFFD;
    }
    at += static_cast<size_t>(length);
    return cp;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8ToSjis(std::string_view utf8, std::string_view missing)
{
    const CSjisTable& table = SjisTable();
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = NextUtf8(utf8, at);
        // The table's 0 means a missing character, so U+0000 is never looked up and is written as
        // a zero byte instead.
        const std::uint16_t bytes = c == 0 ? 0 : table.Bytes(c);
        if (c == 0) {
            out += '\0';
        } else if (bytes == 0) {
            out += missing;
        } else if (bytes < 0x100) {
            out += static_cast<char>(bytes);
        } else {
            // A two-byte value is written high byte first: 0x82A0 becomes 0x82, then 0xA0.
            out += static_cast<char>(bytes >> 8);
            out += static_cast<char>(bytes & 0xFF);
        }
    }
    return out;
}
