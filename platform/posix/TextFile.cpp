#include "platform/TextFile.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/posix/Descriptor.h"
#include "platform/posix/SharedFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        throw CFileError::FromSystemError(errno, fileName);
    struct stat st { };
    // Only a plain file is read: a folder, a pipe or a device (which may never end) is refused.
    // A link that another user planted to a file not theirs is refused as an unreadable file would be.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !MayReadThroughLinks(fileName, st)) {
        ::close(fd);
        throw CFileError(CFileError::accessDenied, fileName);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_nHandle = fd;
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
        n = ::read(static_cast<int>(m_nHandle), m_buffer.data(), m_buffer.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        throw CFileError(CFileError::genericException, m_strFullName);
    m_nPos = 0;
    m_nEnd = static_cast<size_t>(n);
    if (n == 0)
        m_bEof = true;
    return n > 0;
}

void CTextFileReader::Close()
{
    if (m_nHandle >= 0)
        ::close(static_cast<int>(m_nHandle));
    m_nHandle = kNoHandle;
}

CTextFileWriter::~CTextFileWriter()
{
    if (m_nHandle >= 0)
        ::close(static_cast<int>(m_nHandle));
}

void CTextFileWriter::Open(const std::string& fileName, FileCreation creation)
{
    // A writer opened again lets go of its earlier file rather than leaking it.
    if (m_nHandle >= 0)
        ::close(static_cast<int>(m_nHandle));
    m_nHandle = kNoHandle;
    m_nHandle = CreateForWriting(fileName, creation);
    m_strFullName = FullPath(fileName);
}

void CTextFileWriter::Write(std::string_view text)
{
    WriteOrThrow(static_cast<int>(m_nHandle), ToDiskText(text), m_strFullName);
}

void CTextFileWriter::Close()
{
    if (m_nHandle < 0)
        return;
    const int fd = static_cast<int>(m_nHandle);
    m_nHandle = kNoHandle;
    CloseOrThrow(fd, m_strFullName);
}
