#include "content/OptionFile.h"

#include "content/Globals.h"
#include "content/ReportFileError.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Makes the rename itself durable. The new file is already in place, so a failure here changes
// nothing the player could act on and is not reported.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of(kPathSeparator);
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string OptionFilePath()
{
    return GamePath("Data/question/option.dds");
}

std::string OptionFileText(const COptions& o)
{
    std::string text = std::to_string(o.m_nQuestionCount) + "\n" + std::to_string(o.m_bShowText) + "\n"
        + std::to_string(o.m_bShowHtml) + "\n" + std::to_string(o.m_bPrint) + "\n";
    return text + "Presented by " + g_strMakerName + " - " + g_strSupportSite;
}

std::optional<int> ReadLeadingInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

int ParseLeadingInt(std::string_view line)
{
    return ReadLeadingInt(line).value_or(0);
}

void ReadOptionFile(COptions& options, const std::string& path)
{
    if (!FileExists(path))
        return;
    CTextFileReader file;
    try {
        file.Open(path);
        COptions read;
        std::string line;
        // A read past the end gives an empty line, which counts as 0.
        auto next = [&]() {
            if (!file.ReadLine(line))
                line.clear();
            return ParseLeadingInt(line);
        };
        read.m_nQuestionCount = next();
        if (read.m_nQuestionCount < 1 || read.m_nQuestionCount > 25)
            read.m_nQuestionCount = 10;
        read.m_bShowText = next();
        read.m_bShowHtml = next();
        read.m_bPrint = next();
        file.Close();
        options = read;
    } catch (const CFileError& e) {
        file.Close();
        ReportFileError(e);
    }
}

bool WriteOptionFile(const COptions& options, const std::string& path)
{
    const std::string temp = path + ".tmp";
    const std::string disk = CTextFileWriter::ToDiskText(OptionFileText(options));
    int fd = -1;
    try {
        // A leftover temporary file (or a link planted in its place) is removed first, and the new
        // one must be created afresh, so the text never goes anywhere but into a file of our own.
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            throw CFileError::FromErrno(errno, path);
        int err = WriteAll(fd, disk.data(), disk.size());
        if (err == 0 && ::fsync(fd) != 0)
            err = errno;
        const int closeResult = ::close(fd);
        fd = -1;
        if (err == 0 && closeResult != 0)
            err = errno;
        if (err != 0) {
            CFileError e = CFileError::FromErrno(err, FullPath(path));
            if (e.m_cause == CFileError::genericException)
                e.m_cause = CFileError::diskFull;
            throw e;
        }
        if (::rename(temp.c_str(), path.c_str()) != 0)
            throw CFileError::FromErrno(errno, path);
        SyncFolderOf(path);
        return true;
    } catch (const CFileError& e) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        ReportFileError(e);
        return false;
    }
}
