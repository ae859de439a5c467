#include "canvas/freetype/TextAnalysis.h"

#include "platform/Sjis.h"
#include "platform/web/SjisTable.h"

#include <emscripten.h>

namespace {

// Asks the page's line breaker (Module.LineBreaker, the Unicode line-breaking algorithm) for the
// breaks of the UTF-16 text after `from`. Each break is stored as position * 2 + 1 when it is
// forced. Returns how many were stored, or -1 when the page has no line breaker.
// clang-format off
EM_JS(int, PageLineBreaks, (const char16_t* text, int count, int from, int* out), {
    const LineBreaker = Module['LineBreaker'];
    if (!LineBreaker)
        return -1;
    Module['zelvikUtf16'] = Module['zelvikUtf16'] || new TextDecoder('utf-16le');
    const string = Module['zelvikUtf16'].decode(HEAPU8.subarray(text, text + 2 * count));
    const breaker = new LineBreaker(string);
    let stored = 0;
    for (let b = breaker.nextBreak(); b; b = breaker.nextBreak()) {
        if (b.position > from)
            HEAP32[(out >> 2) + stored++] = b.position * 2 + (b.required ? 1 : 0);
    }
    return stored;
});
// clang-format on

} // namespace

bool DecodeShiftJis(std::string_view text, std::vector<char16_t>& chars, std::vector<int32_t>& offsets)
{
    const CSjisTable& table = SjisTable();
    chars.clear();
    offsets.clear();
    // The same rule as the Linux converter's: an unassigned pair is one box for both bytes, a lead
    // byte without a trail byte one box for itself.
    for (size_t at = 0; at < text.size();) {
        const unsigned c = static_cast<unsigned char>(text[at]);
        offsets.push_back(static_cast<int32_t>(at));
        if (!IsLeadByte(static_cast<unsigned char>(c))) {
            chars.push_back(table.single[c]);
            ++at;
        } else if (at + 1 < text.size() && IsSjisTrailByte(static_cast<unsigned char>(text[at + 1]))) {
            chars.push_back(table.pair[c << 8 | static_cast<unsigned char>(text[at + 1])]);
            at += 2;
        } else {
            chars.push_back(CSjisTable::kInvalid);
            ++at;
        }
    }
    return true;
}

bool FindLineBreaks(
    const std::vector<char16_t>& text, int from, const std::function<void(const LineBreak&)>& found)
{
    const int count = static_cast<int>(text.size());
    // Every break lies after `from` and at most at the end. The list lives for this call only, so a
    // huge text's breaks are not kept for the rest of the run.
    std::vector<int> breaks(static_cast<size_t>(count - from) + 1);
    const int stored = PageLineBreaks(text.data(), count, from, breaks.data());
    if (stored < 0)
        return false;
    for (int i = 0; i < stored; ++i)
        found(LineBreak { breaks[size_t(i)] / 2, (breaks[size_t(i)] & 1) != 0 });
    return true;
}
