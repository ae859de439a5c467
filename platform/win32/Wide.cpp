#include "platform/win32/Wide.h"

#include "platform/Sjis.h"
#include "platform/win32/Windows.h"

#include <climits>

namespace {

constexpr UINT kCodePage = 932;
constexpr wchar_t kReplacement = L'\xFFFD';

// The single bytes that are characters: ASCII and half-width katakana. The system also maps 80, A0
// and FD to FF, to controls and private code points, but they are no characters of the code page
// and are treated as invalid on every platform.
bool IsSingleByteCharacter(unsigned char c)
{
    return c < 0x80 || (c >= 0xA1 && c <= 0xDF);
}

bool IsTrailByte(unsigned char c)
{
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// Decodes the character at `at` into `out` (U+FFFD when there is none) and returns how many bytes
// it takes. A lead byte whose trail is no trail byte loses only itself.
size_t DecodeCharacter(std::string_view text, size_t at, wchar_t& out)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (!IsLeadByte(lead)) {
        out = IsSingleByteCharacter(lead) ? static_cast<wchar_t>(lead < 0x80 ? lead : 0xFF61 + (lead - 0xA1))
                                          : kReplacement;
        return 1;
    }
    if (at + 1 >= text.size() || !IsTrailByte(static_cast<unsigned char>(text[at + 1]))) {
        out = kReplacement;
        return 1;
    }
    wchar_t unit[2];
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, text.data() + at, 2, unit, 2) == 1)
        out = unit[0];
    else
        out = kReplacement;
    return 2;
}

// True when the system may convert the whole text at once: no single byte outside the characters.
bool HasOnlyCharacterBytes(std::string_view text)
{
    for (size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (IsLeadByte(c))
            ++at;
        else if (!IsSingleByteCharacter(c))
            return false;
    }
    return true;
}

} // namespace

std::wstring WideFromSjis(std::string_view sjis)
{
    std::wstring wide;
    if (sjis.empty() || sjis.size() > INT_MAX / 2)
        return wide;
    // Valid text converts in one call; otherwise character by character.
    const int size = static_cast<int>(sjis.size());
    if (HasOnlyCharacterBytes(sjis)) {
        const int count = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, sjis.data(), size, nullptr, 0);
        if (count > 0) {
            wide.resize(static_cast<size_t>(count));
            MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, sjis.data(), size, wide.data(), count);
            return wide;
        }
    }
    wide.reserve(sjis.size());
    for (size_t at = 0; at < sjis.size();) {
        wchar_t c;
        at += DecodeCharacter(sjis, at, c);
        wide += c;
    }
    return wide;
}

size_t FirstInvalidSjis(std::string_view sjis)
{
    if (sjis.size() <= INT_MAX && HasOnlyCharacterBytes(sjis)
        && MultiByteToWideChar(
               kCodePage, MB_ERR_INVALID_CHARS, sjis.data(), static_cast<int>(sjis.size()), nullptr, 0)
            > 0)
        return std::string_view::npos;
    for (size_t at = 0; at < sjis.size();) {
        wchar_t c;
        const size_t length = DecodeCharacter(sjis, at, c);
        if (c == kReplacement)
            return at;
        at += length;
    }
    return std::string_view::npos;
}

std::string SjisFromWide(std::wstring_view wide)
{
    std::string out;
    if (wide.empty() || wide.size() > INT_MAX / 2)
        return out;
    // A character beyond the 16-bit range is one character the code page lacks, not two.
    std::wstring units(wide);
    size_t kept = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()
            && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        units[kept++] = pair ? kReplacement : units[i];
        i += pair ? 1 : 0;
    }
    units.resize(kept);
    // No best fit: a character the code page lacks must not turn into a different one.
    const int size = static_cast<int>(units.size());
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    const int count = WideCharToMultiByte(kCodePage, flags, units.data(), size, nullptr, 0, "?", nullptr);
    if (count <= 0)
        return out;
    out.resize(static_cast<size_t>(count));
    WideCharToMultiByte(kCodePage, flags, units.data(), size, out.data(), count, "?", nullptr);
    return out;
}

std::wstring FullPathWide(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return path;
    full.resize(length);
    return full;
}
