#pragma once

#include "platform/Sjis.h"

class CFileError;

// The message for a failed file operation: the file name (or "ファイル名なし"), ": " and the text
// of the cause. Shift-JIS; the name is the file system's path, converted for the message.
CString FileErrorMessage(const CFileError& error);

// The text for a cause alone.
CString FileErrorCauseText(int cause);

// Shows FileErrorMessage in a message box with the error icon.
void ReportFileError(const CFileError& error);
