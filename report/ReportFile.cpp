#include "report/ReportFile.h"

#include "content/ReportFileError.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

bool WriteReportFile(const std::string& path, const CString& content)
{
    try {
        CTextFileWriter file;
        file.Open(path);
        file.Write(content);
        file.Close();
        return true;
    } catch (const CFileError& error) {
        ReportFileError(error);
        return false;
    }
}

bool ReplaceReportFile(const std::string& path, const CString& content)
{
    if (FileExists(path))
        RemoveFile(path);
    return WriteReportFile(path, content);
}
