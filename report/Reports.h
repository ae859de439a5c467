#pragma once

#include "content/CQuestion.h"

#include <string>

class CDC;

// The three renderings of a finished test. `questions` holds `count` answered questions.

// Inserts a LF after the first `width` characters and then after every `width` - 1 more
// (characters, not bytes; a Shift-JIS pair is never split).
CString WrapText(const CString& text, int width);

// The text report's content in Shift-JIS with LF line ends. On disk it takes the form the desktop's
// editor reads (EditorText.h): UTF-8 with LF on Linux, Shift-JIS with CR LF on Windows.
CString TextReportContent(const CQuestion* questions, int count);
// The HTML report's content with LF line ends (text mode turns them into CR LF on disk).
CString HtmlReportContent(const CQuestion* questions, int count);

// "Data/temp.txt" and "Data/temp.html" with the platform's separator, in the player's folder when
// the game is installed.
std::string TextReportPath();
std::string HtmlReportPath();

// Deletes an earlier report file, then writes the new one. A file error while writing is shown with
// ReportFileError and false is returned. A failure to delete the earlier file is not handled here:
// it throws CFileError, which ends the whole report step.
bool WriteTextReport(const CQuestion* questions, int count);
bool WriteHtmlReport(const CQuestion* questions, int count);

// Write, then open in the desktop's default program: the text report whether or not it was written,
// the HTML report only when it was. Launch failures show "メモ帳が起動できません" and
// "ブラウザが起動できません".
void ShowTextReport(const CQuestion* questions, int count);
void ShowHtmlReport(const CQuestion* questions, int count);

// Draws the printed report on `printer` (document, pages, font, blocks, rule lines).
void LayoutPrintedReport(CDC* printer, const CQuestion* questions, int count);
// Prints on the default printer; with none, the printer service has said so and nothing is printed.
void PrintReport(const CQuestion* questions, int count);
