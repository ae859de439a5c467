#include "platform/Sjis.h"

#include "platform/win32/Wide.h"
#include "platform/win32/Windows.h"

#include <climits>
#include <utility>

std::wstring WideFromUtf8(std::string_view utf8)
{
    std::wstring wide;
    if (utf8.empty() || utf8.size() > INT_MAX / 2)
        return wide;
    const int size = static_cast<int>(utf8.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (count <= 0)
        return wide;
    wide.resize(static_cast<size_t>(count));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), count);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide)
{
    std::string utf8;
    if (wide.empty() || wide.size() > INT_MAX / 4)
        return utf8;
    const int size = static_cast<int>(wide.size());
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (count <= 0)
        return utf8;
    utf8.resize(static_cast<size_t>(count));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), count, nullptr, nullptr);
    return utf8;
}

namespace {

// Characters the code page lacks but has a look-alike for, which it is given instead, as every
// converter of the code page does: the JIS forms of the wave dash, double bar, minus, dash and
// broken bar.
constexpr std::pair<wchar_t, wchar_t> kLookAlikes[] = {
    { L'\x301C', L'\xFF5E' },
    { L'\x2016', L'\x2225' },
    { L'\x2212', L'\xFF0D' },
    { L'\x2014', L'\x2015' },
    { L'\x00A6', L'\xFFE4' },
};

void UseLookAlikes(std::wstring& wide)
{
    for (wchar_t& c : wide) {
        for (const auto& [from, to] : kLookAlikes) {
            if (c == from)
                c = to;
        }
    }
}

} // namespace

CString ToSjis(std::string_view utf8)
{
    std::wstring wide = WideFromUtf8(utf8);
    UseLookAlikes(wide);
    return SjisFromWide(wide);
}

CString SjisForMessage(std::wstring_view text)
{
    std::wstring wide(text);
    UseLookAlikes(wide);
    // Character by character, so that each one the code page lacks (a pair of surrogates is one)
    // becomes one geta mark rather than a '?' that a name may hold itself.
    std::wstring marked;
    marked.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size()
            && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF;
        BOOL lacked = pair;
        if (!pair) {
            char bytes[4];
            WideCharToMultiByte(
                932, WC_NO_BEST_FIT_CHARS, &wide[i], 1, bytes, sizeof bytes, nullptr, &lacked);
        }
        marked += lacked ? L'\x3013' : wide[i];
        i += pair ? 1 : 0;
    }
    return SjisFromWide(marked);
}

std::string ToUtf8(std::string_view sjis)
{
    return Utf8FromWide(WideFromSjis(sjis));
}

bool IsValidSjis(std::string_view sjis, size_t* badOffset)
{
    const size_t bad = FirstInvalidSjis(sjis);
    if (bad == std::string_view::npos)
        return true;
    if (badOffset)
        *badOffset = bad;
    return false;
}
