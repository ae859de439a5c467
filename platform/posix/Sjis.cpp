#include "platform/Sjis.h"

#include <memory>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <vector>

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

// Invalid Shift-JIS decodes to U+FFFD, so a bad byte shows as a visible mark rather than as the
// control character ICU substitutes for a bad single byte.
void ToUnicodeReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
    UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *err = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

std::string Convert(UConverter* target, UConverter* source, std::string_view text)
{
    // No character grows beyond four bytes in either direction (a half-width katakana byte becomes three).
    std::string out(text.size() * 4 + 16, '\0');
    char* dst = out.data();
    const char* src = text.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(target, source, &dst, out.data() + out.size(), &src, text.data() + text.size(), nullptr,
        nullptr, nullptr, nullptr, true, true, &status);
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

} // namespace

CString ToSjis(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    ConverterPtr target = OpenConverter("windows-31j");
    ConverterPtr source = OpenConverter("UTF-8");
    if (!target || !source)
        return {};
    // Fallbacks give the code page's usual bytes for look-alikes it lacks (the wave dash U+301C
    // becomes 81 60), and anything else becomes '?', which cannot be mistaken for a character.
    ucnv_setFallback(target.get(), true);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(target.get(), "?", 1, &status);
    return Convert(target.get(), source.get(), utf8);
}

std::string ToUtf8(std::string_view sjis)
{
    if (sjis.empty())
        return {};
    ConverterPtr target = OpenConverter("UTF-8");
    ConverterPtr source = OpenConverter("windows-31j");
    if (!target || !source)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(source.get(), ToUnicodeReplacementCharacter, nullptr, nullptr, nullptr, &status);
    return Convert(target.get(), source.get(), sjis);
}

bool IsValidSjis(std::string_view sjis, size_t* badOffset)
{
    if (sjis.empty())
        return true;
    ConverterPtr source = OpenConverter("windows-31j");
    if (!source) {
        if (badOffset)
            *badOffset = 0;
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(source.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Every character of the code page decodes to one UTF-16 unit, so a unit per byte is always
    // enough: the whole text converts in one call and the stop position is exact.
    std::vector<UChar> buffer(sjis.size() + 1);
    UChar* dst = buffer.data();
    const char* src = sjis.data();
    ucnv_toUnicode(source.get(), &dst, buffer.data() + buffer.size(), &src, sjis.data() + sjis.size(),
        nullptr, true, &status);
    if (U_SUCCESS(status))
        return true;
    if (badOffset) {
        // The stop leaves the source just past the offending bytes.
        char errBytes[32];
        int8_t errLen = sizeof errBytes;
        UErrorCode errStatus = U_ZERO_ERROR;
        ucnv_getInvalidChars(source.get(), errBytes, &errLen, &errStatus);
        size_t offset = static_cast<size_t>(src - sjis.data());
        if (U_SUCCESS(errStatus) && static_cast<size_t>(errLen) <= offset)
            offset -= static_cast<size_t>(errLen);
        *badOffset = offset;
    }
    return false;
}
