#include "platform/TextFile.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write that fails without a clearer reason is reported as a full disk, the usual cause.
int WriteFailureCause(int err)
{
    CFileError e = CFileError::FromErrno(err, {});
    return (e.m_cause == CFileError::genericException || e.m_cause == CFileError::fileNotFound)
        ? CFileError::diskFull
        : e.m_cause;
}

} // namespace

CTextFileReader::~CTextFileReader()
{
    Close();
}

void CTextFileReader::Open(const std::string& fileName)
{
    Close();
    // Not blocking, so a named pipe in the file's place cannot hang the game at the open.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw CFileError::FromErrno(errno, fileName);
    struct stat st { };
    // Only a plain file is read: a folder, a pipe or a device (which may never end) is refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CFileError(CFileError::accessDenied, fileName);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_strFullName = FullPath(fileName);
    m_nPos = m_nEnd = 0;
    m_bEof = false;
}

bool CTextFileReader::Fill()
{
    if (m_bEof)
        return false;
    ssize_t n;
    do {
        n = ::read(m_fd, m_buffer.data(), m_buffer.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        throw CFileError(CFileError::genericException, m_strFullName);
    m_nPos = 0;
    m_nEnd = static_cast<size_t>(n);
    if (n == 0)
        m_bEof = true;
    return n > 0;
}

bool CTextFileReader::ReadLine(std::string& line)
{
    line.clear();
    bool readAny = false;
    for (;;) {
        if (m_nPos == m_nEnd && !Fill())
            break;
        const char* begin = m_buffer.data() + m_nPos;
        const char* end = m_buffer.data() + m_nEnd;
        // memchr scans many bytes a cycle; lines can be megabytes long.
        const char* p = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
        if (p == nullptr)
            p = end;
        if (const void* mark = std::memchr(begin, '\x1A', static_cast<size_t>(p - begin)))
            p = static_cast<const char*>(mark);
        line.append(begin, p);
        readAny = readAny || p != begin;
        m_nPos += static_cast<size_t>(p - begin);
        if (p == end)
            continue;
        if (*p == '\x1A') {
            m_bEof = true;
            m_nPos = m_nEnd;
            break;
        }
        ++m_nPos; // the LF
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }
    return readAny;
}

void CTextFileReader::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

CTextFileWriter::~CTextFileWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CTextFileWriter::Open(const std::string& fileName)
{
    // A writer opened again lets go of its earlier file rather than leaking it.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw CFileError::FromErrno(errno, fileName);
    m_fd = fd;
    m_strFullName = FullPath(fileName);
}

std::string CTextFileWriter::ToDiskText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 16);
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        out.append(text.substr(start, lf - start));
        out += "\r\n";
        start = lf + 1;
    }
    out.append(text.substr(start));
    return out;
}

void CTextFileWriter::Write(std::string_view text)
{
    const std::string disk = ToDiskText(text);
    if (const int err = WriteAll(m_fd, disk.data(), disk.size()); err != 0)
        throw CFileError(WriteFailureCause(err), m_strFullName);
}

void CTextFileWriter::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throw CFileError(WriteFailureCause(errno), m_strFullName);
}

int WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}
