/*
 * Converts between Shift-JIS and UTF-8 with ICU, where code page 932 goes by the name windows-31j,
 * and checks Shift-JIS bytes. Each conversion opens its own pair of converters and converts
 * through ICU's pivot in one pass. The check decodes in pieces with a stop callback so the first
 * bad sequence can be located.
 */
#include "platform/Sjis.h"

#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr conv(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return conv;
}

// With stopOnError the source converter halts at an invalid sequence instead of substituting. `ok`
// turns false when a converter fails to open or the conversion fails, but the bytes written so far
// are still returned.
std::string Convert(const char* to, const char* from, std::string_view text, bool stopOnError,
    bool* ok = nullptr)
{
    if (ok)
        *ok = true;
    // Empty input returns empty at once, with `ok` still true.
    if (text.empty())
        return {};
    ConverterPtr target = OpenConverter(to);
    ConverterPtr source = OpenConverter(from);
    if (!target || !source) {
        if (ok)
            *ok = false;
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    if (stopOnError) {
        ucnv_setToUCallBack(source.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    // Room for four output bytes per input byte plus sixteen: 10 input bytes get 56.
    std::string out(text.size() * 4 + 16, '\0');
    char* dst = out.data();
    const char* src = text.data();
    // Both true flags reset the converters and flush, so the text is converted as one complete
    // piece.
    ucnv_convertEx(target.get(), source.get(), &dst, out.data() + out.size(), &src, text.data() + text.size(),
        nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status) && ok)
        *ok = false;
    // Keeps only the bytes ICU wrote, up to where dst stopped.
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

} // namespace

CString ToSjis(std::string_view utf8) { return Convert("windows-31j", "UTF-8", utf8, false); }

std::string ToUtf8(std::string_view sjis) { return Convert("UTF-8", "windows-31j", sjis, false); }

bool IsValidSjis(std::string_view sjis, size_t* badOffset)
{
    ConverterPtr source = OpenConverter("windows-31j");
    if (!source)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(source.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Convert in pieces so the offset of the first invalid sequence is known.
    UChar buffer[256];
    const char* src = sjis.data();
    const char* end = sjis.data() + sjis.size();
    while (src < end) {
        UChar* dst = buffer;
        const char* before = src;
        status = U_ZERO_ERROR;
        ucnv_toUnicode(source.get(), &dst, buffer + 256, &src, end, nullptr, true, &status);
        // The 256-unit buffer filling up is not an error: src has advanced, so the loop resumes
        // from there.
        if (status == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_FAILURE(status)) {
            if (badOffset) {
                char errBytes[8];
                int8_t errLen = sizeof(errBytes);
                UErrorCode e2 = U_ZERO_ERROR;
                // The invalid bytes end at src, so their count steps back to where the bad
                // sequence began: with src 7 bytes in and 2 invalid bytes, the offset is 5.
                ucnv_getInvalidChars(source.get(), errBytes, &errLen, &e2);
                *badOffset = static_cast<size_t>(src - sjis.data()) - static_cast<size_t>(errLen);
            }
            return false;
        }
        // Without progress and without error nothing more can be consumed, and stopping avoids an
        // endless loop.
        if (src == before)
            break;
    }
    return true;
}
