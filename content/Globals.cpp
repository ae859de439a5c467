#include "content/Globals.h"

#include <algorithm>
#include <string_view>

const CString g_strMakerName = ToSjis("ぽるみね");

bool IsWebAddress(const CString& address)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    size_t start = 0;
    for (const char* scheme : { "https://", "http://" }) {
        const std::string_view prefix(scheme);
        if (address.size() > prefix.size()
            && std::equal(prefix.begin(), prefix.end(), address.begin(),
                [&](char want, char have) { return want == lower(have); })) {
            start = prefix.size();
            break;
        }
    }
    if (start == 0 || address[start] == '/')
        return false;
    // Printable ASCII alone: no blank, control character or byte of another script that a shell
    // could read as something other than the address.
    for (size_t i = start; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\\')
            return false;
    }
    return true;
}
