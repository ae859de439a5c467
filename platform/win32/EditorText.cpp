#include "platform/EditorText.h"

#include "platform/TextFile.h"

// Notepad reads the game's own form, so the text report is written as every text file of the game:
// Shift-JIS, with text mode turning each LF into CR LF.
EditorTextForm PlatformEditorTextForm()
{
    return EditorTextForm::ShiftJisCrLf;
}

void WriteEditorTextFile(const std::string& fileName, std::string_view sjisText, FileCreation creation)
{
    CTextFileWriter file;
    file.Open(fileName, creation);
    file.Write(sjisText);
    file.Close();
}
