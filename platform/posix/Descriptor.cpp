#include "platform/posix/Descriptor.h"

#include "platform/FileError.h"
#include "platform/posix/SharedFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A write that fails without a clearer reason is reported as a full disk, the usual cause.
int WriteFailureCause(int err)
{
    CFileError e = CFileError::FromSystemError(err, {});
    return (e.m_cause == CFileError::genericException || e.m_cause == CFileError::fileNotFound)
        ? CFileError::diskFull
        : e.m_cause;
}

} // namespace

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

int CreateForWriting(const std::string& fileName, FileCreation creation)
{
    int fd = -1;
    if (creation == FileCreation::NewOnly) {
        // Never through a link, never into a file someone else made: a shared folder's other users
        // may read neither the report nor what it quotes.
        const mode_t mode = WritableByOthers(FolderOfPath(fileName)) ? 0600 : 0644;
        fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    } else {
        fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        throw CFileError::FromSystemError(errno, fileName);
    return fd;
}

void WriteOrThrow(int fd, std::string_view bytes, const std::string& fullName)
{
    if (const int err = WriteAll(fd, bytes.data(), bytes.size()); err != 0)
        throw CFileError(WriteFailureCause(err), fullName);
}

void CloseOrThrow(int fd, const std::string& fullName)
{
    if (::close(fd) != 0)
        throw CFileError(WriteFailureCause(errno), fullName);
}
