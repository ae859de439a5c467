#include "platform/Sjis.h"

#include "platform/posix/Icu.h"
#include "platform/posix/SjisDecoder.h"

#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <vector>

namespace {

void ToUnicodeReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
    UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *err = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

} // namespace

ConverterPtr OpenConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr conv(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return conv;
}

ConverterPtr OpenSjisDecoder()
{
    ConverterPtr source = OpenConverter("windows-31j");
    if (!source)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(source.get(), ToUnicodeReplacementCharacter, nullptr, nullptr, nullptr, &status);
    return source;
}

void CIcuConversion::Convert(std::string& out, std::string_view piece, bool last)
{
    if (!IsOpen())
        return;
    // No character grows beyond four bytes in either direction (a half-width katakana byte becomes
    // three), counting the bytes of a character carried over from the piece before.
    const size_t start = out.size();
    out.resize(start + piece.size() * 4 + 16);
    char* dst = out.data() + start;
    const char* src = piece.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_convertEx(m_target.get(), m_source.get(), &dst, out.data() + out.size(), &src,
        piece.data() + piece.size(), m_pivot, &m_pivotSource, &m_pivotTarget, m_pivot + kPivotUnits,
        !m_bInText, last, &status);
    m_bInText = !last;
    out.resize(static_cast<size_t>(dst - out.data()));
}

CString ToSjis(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    CIcuConversion conversion(OpenConverter("windows-31j"), OpenConverter("UTF-8"));
    if (!conversion.IsOpen())
        return {};
    // Fallbacks give the code page's usual bytes for look-alikes it lacks (the wave dash U+301C
    // becomes 81 60), and anything else becomes '?', which cannot be mistaken for a character.
    ucnv_setFallback(conversion.Target(), true);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(conversion.Target(), "?", 1, &status);
    CString out;
    conversion.Convert(out, utf8);
    return out;
}

std::string ToUtf8(std::string_view sjis)
{
    if (sjis.empty())
        return {};
    std::string out;
    CSjisDecoder().Decode(out, sjis);
    return out;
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
