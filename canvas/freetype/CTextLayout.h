#pragma once

#include "canvas/CFont.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Splits a Shift-JIS text into lines for one font. Characters are decoded with their byte
// offsets (an invalid sequence becomes one U+FFFD that keeps the offset of its first byte).
// Word-wrapped lines break where Japanese line-breaking rules allow (no line starts with 。 or 」,
// none ends with 「), a word wider than the column is broken between characters, and a line feed
// forces a break. Buffers are kept between calls, so a layout object reused for every text
// allocates nothing once it has grown.
class CTextLayout {
public:
    enum class Wrap { SingleLine, Words };

    struct Line {
        size_t byteBegin = 0; // the line's bytes in the text, without its line end
        size_t byteEnd = 0;
        int firstChar = 0; // its characters, blanks at its end included
        int endChar = 0;
        int width = 0; // in pixels, blanks at its end excluded
    };

    // `maxWidth` is the column width for Wrap::Words; every line holds at least one character
    // even when the column is narrower than that.
    void Layout(const CString& text, CFont::Impl& font, Wrap wrap, int maxWidth = 0);

    // Word-wraps only the beginning of a long text, at least `minBytes` of it (the whole text when
    // shorter). The lines kept are exactly the first lines Layout would give: those the rest of the
    // text could still change are dropped.
    void LayoutBeginning(const CString& text, CFont::Impl& font, int maxWidth, size_t minBytes);

    // The number of lines Layout would give for Wrap::Words, found a piece of about `pieceBytes`
    // at a time so the buffers stay small however long the text is.
    size_t CountLines(const CString& text, CFont::Impl& font, int maxWidth, size_t pieceBytes = 1024 * 1024);

    // Gives the buffers back, so one huge text does not keep its memory for the rest of the run.
    void Release();

    const std::vector<Line>& Lines() const { return m_lines; }
    const std::vector<char16_t>& Chars() const { return m_chars; }
    const std::vector<int>& Advances() const { return m_advances; }
    const std::vector<size_t>& ByteOffsets() const { return m_offsets; }

    // Decodes only (no font needed): fills Chars() and ByteOffsets().
    void Decode(const CString& text);

private:
    void DecodeBytes(std::string_view text);
    // Lines start at the character at `firstByte`; the text before it is context for the rules.
    void LayoutBytes(std::string_view text, CFont::Impl& font, Wrap wrap, int maxWidth, size_t firstByte = 0);
    void BreakWords(int maxWidth, int firstChar);
    void AddSegment(int begin, int end, bool hardBreak, int maxWidth);
    void EndLine(int end, int lineEnd);
    int InkEnd(int begin, int end) const;
    int Width(int begin, int end) const;

    std::vector<char16_t> m_chars;
    std::vector<size_t> m_offsets;
    std::vector<int> m_advances;
    std::vector<int32_t> m_utf16Offsets;
    std::vector<char16_t> m_folded;
    std::vector<Line> m_lines;
    size_t m_textBytes = 0;
    // The start of the last segment far enough from the end of the text that what follows the text
    // cannot change how it breaks.
    int m_nSettledEnd = 0;

    // The line being filled while breaking words.
    int m_lineStart = 0;
    int m_lineWidth = 0; // blanks at its end included
    int m_lineInk = 0; // without them
    bool m_lineEmpty = true;
};
