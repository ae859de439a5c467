#pragma once

#include <string>
#include <vector>

// A question file cut into lines and sections by the same rules as the game's reader, keeping
// what the reader hides: each line's number and its line end.

struct CQuestionLine {
    std::string text; // Shift-JIS bytes, without the line end
    int number = 0; // 1-based
    bool lfOnly = false; // ended by LF without CR (a last line without any line end is not)
};

struct CQuestionScan {
    std::vector<CQuestionLine> lines;
    bool bytesAfterEndMark = false;
    int endMarkLine = 0;
};

// Where each section's lines are, by index into the scanned lines. Results are every line after
// the fifth terminator, including those the reader never reads.
struct CQuestionSections {
    std::vector<size_t> heading, question, choices, resultTitle, intro, results;
    std::vector<int> terminatorLines; // line numbers of the terminators found, at most five
};

// A line that holds exactly one backslash and nothing else.
bool IsTerminator(const std::string& text);

// LF ends a line, a CR before it belongs to the line end, 0x1A ends the file, and a last line
// without a line end is still a line.
CQuestionScan ScanQuestionLines(const std::string& bytes);

CQuestionSections SplitQuestionSections(const std::vector<CQuestionLine>& lines);
