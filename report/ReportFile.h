#pragma once

#include "content/CQuestion.h"
#include "platform/Sjis.h"

#include <string>
#include <string_view>

// How a report's content reaches its file: creates the file and writes it in one piece, throwing
// CFileError on failure.
using ReportFileWriter = void (*)(const std::string& path, std::string_view content);

// The game's text mode: Shift-JIS as built, every LF written as CR LF.
void WriteTextModeFile(const std::string& path, std::string_view content);
// The two forms of the report files, each made afresh (FileCreation::NewOnly): text mode, and the
// form of the platform's text editor (EditorText.h).
void WriteTextModeReportFile(const std::string& path, std::string_view content);
void WriteEditorReportFile(const std::string& path, std::string_view content);

// Writes a report's content to `path`. A file error is shown with ReportFileError and false is
// returned. Nothing is deleted first.
bool WriteReportFile(
    const std::string& path, const CString& content, ReportFileWriter write = WriteTextModeFile);

// Deletes an earlier file at `path`, then writes as above. A failed deletion throws CFileError out
// of here: the caller's whole report step ends with it.
bool ReplaceReportFile(const std::string& path, const CString& content, ReportFileWriter write);

// Appends a whole report's content for the questions to `out`.
using ReportAppender = void (*)(CString& out, const CQuestion* questions, int count);

// Builds a report in the buffer shared by the report writers (sized for the texts plus
// `markupPerQuestion` bytes a question), then replaces the file at `path` with it as above.
bool ReplaceReport(const std::string& path, ReportAppender append, size_t markupPerQuestion,
    const CQuestion* questions, int count, ReportFileWriter write);
