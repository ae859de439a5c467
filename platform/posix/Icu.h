#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unicode/ucnv.h>

// ICU converters for the POSIX side's text conversions.
struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Null when ICU does not know the name.
ConverterPtr OpenConverter(const char* name);

// A windows-31j decoder on which invalid Shift-JIS becomes U+FFFD, so a bad byte shows as a visible
// mark rather than as the control character ICU substitutes for a bad single byte.
ConverterPtr OpenSjisDecoder();

// Converts a whole text at once, or a long one piece by piece with the same result: a character split
// between two pieces is carried over to the next.
class CIcuConversion {
public:
    CIcuConversion(ConverterPtr target, ConverterPtr source)
        : m_target(std::move(target))
        , m_source(std::move(source))
    {
    }

    bool IsOpen() const { return m_target && m_source; }
    UConverter* Target() const { return m_target.get(); }

    // Appends the conversion of `piece` to `out`; `last` marks the end of the text.
    void Convert(std::string& out, std::string_view piece, bool last = true);

private:
    static constexpr size_t kPivotUnits = 1024;

    ConverterPtr m_target;
    ConverterPtr m_source;
    UChar m_pivot[kPivotUnits] {};
    UChar* m_pivotSource = m_pivot;
    UChar* m_pivotTarget = m_pivot;
    bool m_bInText = false;
};
