#pragma once

#include <string>
#include <string_view>

// Decodes Shift-JIS (code page 932) to UTF-8 as the windows-31j converter with a U+FFFD replacement
// does, from a table of the code page's two-byte characters that the converter fills once: a report
// of a hundred thousand characters converts in a fraction of the converter's time. ASCII bytes stay
// themselves, as on Windows (the converter swaps the controls 1A, 1C and 7F).
// A long text may come a piece at a time; a lead byte at the end of a piece waits for its trail.
class CSjisDecoder {
public:
    // Appends the UTF-8 of `piece` to `out`; `last` marks the end of the text.
    void Decode(std::string& out, std::string_view piece, bool last = true);

private:
    int m_nPendingLead = -1;
};
