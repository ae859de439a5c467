#pragma once

#include "content/CQuestion.h"

// The pieces the three reports share, in Shift-JIS.

// "問題 n : heading"
CString QuestionHeading(int number, const CString& title);
// "【 あなたの選択した回答 】"
const CString& AnswerLabel();
// "Presented by <maker> - <site>"
CString ReportTrailer();

// The chosen choice and its result. An answer outside the question's choices (a test should never
// finish with one) gives an empty text rather than reading past the record.
const CString& ChosenChoice(const CQuestion& question);
const CString& ChosenResult(const CQuestion& question);

// A generous estimate of a report's size, so its content is built in one allocation: the texts
// of every question plus `perQuestion` bytes of markup, with room for inserted line feeds.
size_t ReportSizeEstimate(const CQuestion* questions, int count, size_t perQuestion);

// A buffer the report writers build their content in, kept from one report to the next: a fresh
// block of a hundred kilobytes each time is returned to the system when freed and faulted in again,
// which costs more than building the text.
CString& ReportBuffer();

// Ends one use of the buffer: one grown far beyond any ordinary report (by a question file with
// megabytes in one line) is given back rather than kept for the rest of the run.
class CReportBufferUse {
public:
    CReportBufferUse() = default;
    ~CReportBufferUse();
    CReportBufferUse(const CReportBufferUse&) = delete;
    CReportBufferUse& operator=(const CReportBufferUse&) = delete;
};

// WrapText appending to `out`, for reports built in one buffer.
void AppendWrappedText(CString& out, const CString& text, int width);
