/*
 * Cuts a question file's bytes into numbered lines, then groups those lines into sections.
 * ScanQuestionLines runs first and SplitQuestionSections takes its lines; the sections hold
 * indexes into that same vector, so they only mean something alongside it.
 */
#include "tools/check/QuestionLines.h"

bool IsTerminator(const std::string& text)
{
    return text == "\\";
}

CQuestionScan ScanQuestionLines(const std::string& bytes)
{
    CQuestionScan scan;
    std::string current;
    bool any = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // 0x1A stops the scan, but an unfinished line before it is still kept below, so
        // endMarkLine is that line's number: for "a\nb\x1A" it is 2.
        if (c == '\x1A') {
            scan.bytesAfterEndMark = i + 1 < bytes.size();
            scan.endMarkLine = static_cast<int>(scan.lines.size()) + 1;
            break;
        }
        if (c != '\n') {
            current += c;
            any = true;
            continue;
        }
        CQuestionLine line;
        line.number = static_cast<int>(scan.lines.size()) + 1;
        // An empty line before LF counts as LF-only. CR is removed only right before LF, so a
        // final "a\r" with no LF keeps its CR in the text.
        line.lfOnly = current.empty() || current.back() != '\r';
        if (!line.lfOnly)
            current.pop_back();
        line.text = std::move(current);
        scan.lines.push_back(std::move(line));
        current.clear();
        any = false;
    }
    if (any) {
        CQuestionLine line;
        line.number = static_cast<int>(scan.lines.size()) + 1;
        line.text = std::move(current);
        scan.lines.push_back(std::move(line));
    }
    return scan;
}

CQuestionSections SplitQuestionSections(const std::vector<CQuestionLine>& lines)
{
    CQuestionSections s;
    std::vector<size_t>* parts[] = { &s.heading, &s.question, &s.choices, &s.resultTitle, &s.intro };
    size_t i = 0;
    for (std::vector<size_t>* part : parts) {
        for (; i < lines.size() && !IsTerminator(lines[i].text); ++i)
            part->push_back(i);
        // Running out of lines before a terminator ends the split early. Later sections stay empty
        // and terminatorLines holds fewer than five, which callers read as an incomplete file.
        if (i == lines.size())
            return s;
        s.terminatorLines.push_back(lines[i].number);
        ++i;
    }
    // Every line after the fifth terminator goes to results, including blank lines and further
    // terminators.
    for (; i < lines.size(); ++i)
        s.results.push_back(i);
    return s;
}
