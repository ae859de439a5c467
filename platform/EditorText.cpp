/*
 * Chooses the bytes stored on disk: UTF-8 as converted, or Shift-JIS with CR LF.
 */
#include "platform/EditorText.h"

#include "platform/Sjis.h"
#include "platform/TextFile.h"

std::string EditorTextBytes(std::string_view sjisText, EditorTextForm form)
{
    return form == EditorTextForm::Utf8Lf ? ToUtf8(sjisText) : CTextFileWriter::ToDiskText(sjisText);
}
