#include "report/ReportTexts.h"
#include "report/Reports.h"

namespace {

// Where `count` characters starting at `pos` end, or npos when the text ends first. A lead byte
// takes the byte after it; a lead byte at the very end stands alone.
size_t StepCharacters(const CString& text, size_t pos, int count)
{
    const size_t size = text.size();
    for (int i = 0; i < count; ++i) {
        if (pos >= size)
            return CString::npos;
        pos += (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < size) ? 2 : 1;
    }
    return pos;
}

} // namespace

void AppendWrappedText(CString& out, const CString& text, int width)
{
    if (width < 2) {
        out += text;
        return;
    }
    size_t start = 0;
    // The inserted LF is the first character of the next group, so later groups take one fewer
    // character of the text.
    int take = width;
    for (;;) {
        const size_t end = StepCharacters(text, start, take);
        if (end == CString::npos)
            break;
        out.append(text, start, end - start);
        out += '\n';
        start = end;
        take = width - 1;
    }
    out.append(text, start, CString::npos);
}

CString WrapText(const CString& text, int width)
{
    CString out;
    if (width >= 2)
        out.reserve(text.size() + text.size() / static_cast<size_t>(width - 1) + 1);
    AppendWrappedText(out, text, width);
    return out;
}
