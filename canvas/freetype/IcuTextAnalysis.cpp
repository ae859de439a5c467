#include "canvas/freetype/TextAnalysis.h"

#include <unicode/ubrk.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

namespace {

// An invalid byte sequence (and a lead byte with nothing after it) shows as one box and keeps
// the offset of its first byte, so line byte ranges stay exact.
void U_CALLCONV BoxInvalidBytes(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
    UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason > UCNV_IRREGULAR)
        return;
    static const UChar kBox = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kBox, 1, 0, status);
}

// Opening a converter or a break iterator costs far more than using one, and several texts are
// laid out every redraw: each thread keeps one of each.
struct ThreadTools {
    UConverter* converter = nullptr;
    UBreakIterator* lineBreaks = nullptr;

    ThreadTools()
    {
        UErrorCode status = U_ZERO_ERROR;
        converter = ucnv_open("windows-31j", &status);
        if (U_SUCCESS(status))
            ucnv_setToUCallBack(converter, BoxInvalidBytes, nullptr, nullptr, nullptr, &status);
        status = U_ZERO_ERROR;
        lineBreaks = ubrk_open(UBRK_LINE, "ja@lb=strict", nullptr, 0, &status);
        if (U_FAILURE(status))
            lineBreaks = nullptr;
    }
    ~ThreadTools()
    {
        if (lineBreaks)
            ubrk_close(lineBreaks);
        if (converter)
            ucnv_close(converter);
    }
    ThreadTools(const ThreadTools&) = delete;
    ThreadTools& operator=(const ThreadTools&) = delete;
};

ThreadTools& Tools()
{
    thread_local ThreadTools s_tools;
    return s_tools;
}

} // namespace

bool DecodeShiftJis(std::string_view text, std::vector<char16_t>& chars, std::vector<int32_t>& offsets)
{
    UConverter* converter = Tools().converter;
    if (!converter)
        return false;
    // Every character takes at least one byte.
    chars.resize(text.size() + 1);
    offsets.resize(text.size() + 1);
    const char* source = text.data();
    UChar* target = reinterpret_cast<UChar*>(chars.data());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    ucnv_toUnicode(converter, &target, target + chars.size(), &source, text.data() + text.size(),
        offsets.data(), true, &status);
    if (U_FAILURE(status))
        return false;
    const size_t count = static_cast<size_t>(target - reinterpret_cast<UChar*>(chars.data()));
    chars.resize(count);
    offsets.resize(count);
    return true;
}

bool FindLineBreaks(
    const std::vector<char16_t>& text, int from, const std::function<void(const LineBreak&)>& found)
{
    UBreakIterator* iterator = Tools().lineBreaks;
    if (!iterator)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(
        iterator, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return false;
    for (int next = ubrk_following(iterator, from); next != UBRK_DONE; next = ubrk_next(iterator))
        found(LineBreak { next, ubrk_getRuleStatus(iterator) >= UBRK_LINE_HARD });
    return true;
}
