#pragma once

#include "platform/TextFile.h"

#include <string>
#include <string_view>

// The text report is read in the desktop's own text editor, so it is stored in the platform's text
// encoding rather than in the game's: Notepad on Windows reads Shift-JIS with CR LF, while Linux
// editors expect UTF-8 and show Shift-JIS as mojibake or refuse it. The report is built in
// Shift-JIS with LF line ends like every text of the game, so its lines and wrap points are the
// same on both; only the bytes on disk differ.
enum class EditorTextForm {
    ShiftJisCrLf,
    Utf8Lf,
};

// The form of this platform's editor: UTF-8 with LF on Linux, Shift-JIS with CR LF on Windows.
EditorTextForm PlatformEditorTextForm();

// The bytes of a Shift-JIS text with LF line ends in the given form.
std::string EditorTextBytes(std::string_view sjisText, EditorTextForm form);

// Creates the file as `creation` says and writes the text in the platform's form. Failures throw
// CFileError as CTextFileWriter's do: the name as given for a failed create, the full path for a
// failed write or close.
void WriteEditorTextFile(const std::string& fileName, std::string_view sjisText,
    FileCreation creation = FileCreation::CreateOrTruncate);
