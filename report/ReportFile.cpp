#include "report/ReportFile.h"

#include "content/ReportFileError.h"
#include "platform/EditorText.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "report/ReportTexts.h"

void WriteTextModeFile(const std::string& path, std::string_view content)
{
    CTextFileWriter file;
    file.Open(path);
    file.Write(content);
    file.Close();
}

void WriteTextModeReportFile(const std::string& path, std::string_view content)
{
    CTextFileWriter file;
    file.Open(path, FileCreation::NewOnly);
    file.Write(content);
    file.Close();
}

void WriteEditorReportFile(const std::string& path, std::string_view content)
{
    WriteEditorTextFile(path, content, FileCreation::NewOnly);
}

bool WriteReportFile(const std::string& path, const CString& content, ReportFileWriter write)
{
    try {
        write(path, content);
        return true;
    } catch (const CFileError& error) {
        ReportFileError(error);
        return false;
    }
}

bool ReplaceReportFile(const std::string& path, const CString& content, ReportFileWriter write)
{
    // The earlier file is removed as the entry it is: a link left in its place (even one that leads
    // nowhere) goes, rather than surviving to carry the new report to wherever it points.
    if (EntryExists(path))
        RemoveFile(path);
    return WriteReportFile(path, content, write);
}

bool ReplaceReport(const std::string& path, ReportAppender append, size_t markupPerQuestion,
    const CQuestion* questions, int count, ReportFileWriter write)
{
    const CReportBufferUse use;
    CString& content = ReportBuffer();
    content.clear();
    content.reserve(ReportSizeEstimate(questions, count, markupPerQuestion));
    append(content, questions, count);
    return ReplaceReportFile(path, content, write);
}
