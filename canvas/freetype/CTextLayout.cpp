#include "canvas/freetype/CTextLayout.h"

#include "canvas/freetype/FontImpl.h"
#include "canvas/freetype/TextAnalysis.h"

#include <algorithm>
#include <climits>

namespace {

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == 0x3000 || c == u'\t';
}

// How far the line-breaking rules look ahead, with a wide margin: a break opportunity this many
// characters before the end of a text is the same whatever follows it.
constexpr int kBreakLookahead = 256;

// The first character boundary at least `bytes` after the boundary `from`, or the end.
size_t BoundaryAfter(const CString& text, size_t from, size_t bytes)
{
    size_t at = from;
    while (at < text.size() && at - from < bytes)
        at += (IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) ? 2 : 1;
    return at;
}

template <typename T> void GiveBack(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

} // namespace

void CTextLayout::Decode(const CString& text)
{
    DecodeBytes(text);
}

void CTextLayout::DecodeBytes(std::string_view text)
{
    m_textBytes = text.size();
    m_chars.clear();
    m_offsets.clear();
    if (text.empty())
        return;
    if (!DecodeShiftJis(text, m_chars, m_utf16Offsets)) {
        // Without a decoder every byte shows as a box rather than the text vanishing.
        m_chars.resize(text.size());
        m_utf16Offsets.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            m_chars[i] = static_cast<unsigned char>(text[i]) < 0x80 ? char16_t(text[i]) : char16_t(0xFFFD);
            m_utf16Offsets[i] = static_cast<int32_t>(i);
        }
    }
    const size_t count = m_chars.size();
    m_chars.resize(count);
    m_offsets.resize(count);
    for (size_t i = 0; i < count; ++i)
        m_offsets[i] = static_cast<size_t>(m_utf16Offsets[i]);
}

void CTextLayout::Layout(const CString& text, CFont::Impl& font, Wrap wrap, int maxWidth)
{
    LayoutBytes(text, font, wrap, maxWidth);
}

void CTextLayout::LayoutBeginning(const CString& text, CFont::Impl& font, int maxWidth, size_t minBytes)
{
    // Cut between characters: a lead byte keeps its trail byte.
    const size_t cut = BoundaryAfter(text, 0, minBytes);
    LayoutBytes(std::string_view(text).substr(0, cut), font, Wrap::Words, maxWidth);
    if (cut >= text.size())
        return;
    while (!m_lines.empty() && m_lines.back().endChar > m_nSettledEnd)
        m_lines.pop_back();
}

size_t CTextLayout::CountLines(const CString& text, CFont::Impl& font, int maxWidth, size_t pieceBytes)
{
    pieceBytes = std::max<size_t>(pieceBytes, 1);
    size_t counted = 0;
    size_t context = 0; // a character boundary well before the next line, where decoding starts
    size_t lineStart = 0; // where the next line to count begins
    size_t piece = pieceBytes;
    for (;;) {
        const size_t cut = BoundaryAfter(text, lineStart, piece);
        LayoutBytes(std::string_view(text).substr(context, cut - context), font, Wrap::Words, maxWidth,
            lineStart - context);
        if (cut >= text.size())
            return counted + m_lines.size();
        size_t settled = 0;
        while (settled < m_lines.size() && m_lines[settled].endChar <= m_nSettledEnd)
            ++settled;
        if (settled == 0 || settled == m_lines.size()) {
            // No line is final yet (or the next one's start is unknown): look further.
            piece *= 2;
            continue;
        }
        counted += settled;
        // Byte offsets of the lines count from the context. The rules look back as far as they
        // look ahead: the next piece keeps that much text before its first line.
        const Line& next = m_lines[settled];
        size_t newContext = context;
        for (size_t i = settled; i-- > 0;) {
            if (m_lines[i].firstChar <= next.firstChar - kBreakLookahead) {
                newContext = context + m_lines[i].byteBegin;
                break;
            }
        }
        lineStart = context + next.byteBegin;
        context = newContext;
        piece = pieceBytes;
    }
}

void CTextLayout::Release()
{
    GiveBack(m_chars);
    GiveBack(m_offsets);
    GiveBack(m_advances);
    GiveBack(m_utf16Offsets);
    GiveBack(m_folded);
    GiveBack(m_lines);
    m_textBytes = 0;
}

void CTextLayout::LayoutBytes(
    std::string_view text, CFont::Impl& font, Wrap wrap, int maxWidth, size_t firstByte)
{
    DecodeBytes(text);
    m_lines.clear();
    const int count = static_cast<int>(m_chars.size());
    m_advances.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_advances[size_t(i)] = font.GetGlyph(m_chars[size_t(i)]).advance;
    if (count == 0)
        return;
    if (wrap == Wrap::SingleLine) {
        m_lines.push_back(Line { 0, m_textBytes, 0, count, Width(0, count) });
        return;
    }
    const int firstChar = static_cast<int>(
        std::lower_bound(m_offsets.begin(), m_offsets.end(), firstByte) - m_offsets.begin());
    BreakWords(maxWidth, firstChar);
}

int CTextLayout::Width(int begin, int end) const
{
    int width = 0;
    for (int i = begin; i < end; ++i)
        width += m_advances[size_t(i)];
    return width;
}

int CTextLayout::InkEnd(int begin, int end) const
{
    while (end > begin && IsBlank(m_chars[size_t(end - 1)]))
        --end;
    return end;
}

void CTextLayout::EndLine(int end, int nextStart)
{
    const size_t byteBegin = m_offsets[size_t(m_lineStart)];
    const size_t byteEnd = end < static_cast<int>(m_offsets.size()) ? m_offsets[size_t(end)] : m_textBytes;
    m_lines.push_back(Line { byteBegin, byteEnd, m_lineStart, end, m_lineInk });
    m_lineStart = nextStart;
    m_lineWidth = 0;
    m_lineInk = 0;
    m_lineEmpty = true;
}

void CTextLayout::BreakWords(int maxWidth, int firstChar)
{
    const int count = static_cast<int>(m_chars.size());
    m_lineStart = firstChar;
    m_lineWidth = 0;
    m_lineInk = 0;
    m_lineEmpty = true;
    m_nSettledEnd = 0;
    // The wave dash decodes to the full-width tilde, which the line-breaking rules treat as an
    // ordinary symbol; the analysis sees the wave dash so it keeps its own rule.
    m_folded.assign(m_chars.begin(), m_chars.end());
    for (char16_t& c : m_folded) {
        if (c == 0xFF5E)
            c = 0x301C;
    }
    int previous = firstChar;
    const bool withRules = FindLineBreaks(m_folded, firstChar, [&](const LineBreak& next) {
        const bool hard = next.hard && IsLineEnd(m_chars[size_t(next.position - 1)]);
        AddSegment(previous, next.position, hard, maxWidth);
        previous = next.position;
    });
    if (!withRules) {
        // Without the rules, any character boundary may break.
        for (int i = firstChar; i < count; ++i)
            AddSegment(i, i + 1, IsLineEnd(m_chars[size_t(i)]), maxWidth);
    }
    if (!m_lineEmpty)
        EndLine(count, count);
}

// Adds the characters from one break opportunity to the next: a word and the blanks after it.
void CTextLayout::AddSegment(int begin, int end, bool hardBreak, int maxWidth)
{
    // A line that ends by this segment's start is final even if the text went on; one that ends
    // later may not be (the segment may be longer, the next break opportunity elsewhere).
    if (begin <= static_cast<int>(m_chars.size()) - kBreakLookahead)
        m_nSettledEnd = begin;
    int contentEnd = end;
    if (hardBreak) {
        // A CR LF pair ends the line as one.
        while (contentEnd > begin && IsLineEnd(m_chars[size_t(contentEnd - 1)]))
            --contentEnd;
    }
    const int inkEnd = InkEnd(begin, contentEnd);
    int inkWidth = Width(begin, inkEnd);
    if (!m_lineEmpty && m_lineWidth + inkWidth > maxWidth)
        EndLine(begin, begin);
    int start = begin;
    if (m_lineEmpty && inkWidth > maxWidth) {
        // A word too wide for a line of its own is broken between characters; each piece holds
        // at least one character, so even a column narrower than one character makes progress.
        m_lineStart = start;
        while (start < inkEnd && inkWidth > maxWidth) {
            int width = m_advances[size_t(start)];
            int i = start + 1;
            while (i < inkEnd && width + m_advances[size_t(i)] <= maxWidth)
                width += m_advances[size_t(i++)];
            if (i >= inkEnd)
                break; // the last piece stays open for what follows
            m_lineInk = width;
            EndLine(i, i);
            // The pieces of a word are cut from its start, so one cut this far from the end of the
            // text is where the whole text would cut it too.
            if (i <= static_cast<int>(m_chars.size()) - kBreakLookahead)
                m_nSettledEnd = i;
            inkWidth -= width;
            start = i;
        }
    }
    if (m_lineEmpty)
        m_lineStart = start;
    if (inkEnd > start)
        m_lineInk = m_lineWidth + inkWidth;
    m_lineWidth += Width(start, contentEnd);
    m_lineEmpty = false;
    if (hardBreak)
        EndLine(contentEnd, end);
}
