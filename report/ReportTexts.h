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
