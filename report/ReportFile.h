#pragma once

#include "platform/Sjis.h"

#include <string>

// Writes a report's content to `path` in one piece (text mode: LF becomes CR LF). A file error is
// shown with ReportFileError and false is returned. Nothing is deleted first.
bool WriteReportFile(const std::string& path, const CString& content);

// Deletes an earlier file at `path`, then writes as above. A failed deletion throws CFileError out
// of here: the caller's whole report step ends with it.
bool ReplaceReportFile(const std::string& path, const CString& content);
