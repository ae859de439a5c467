#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/posix/Descriptor.h"

#include <cerrno>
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

void ReplaceFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string temp = path + ".tmp";
    int fd = -1;
    try {
        // A leftover temporary file (or a link planted in its place) is removed first, and the new
        // one must be created afresh, so the text never goes anywhere but into a file of our own.
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            throw CFileError::FromSystemError(errno, path);
        int err = WriteAll(fd, bytes.data(), bytes.size());
        if (err == 0 && ::fsync(fd) != 0)
            err = errno;
        const int closeResult = ::close(fd);
        fd = -1;
        if (err == 0 && closeResult != 0)
            err = errno;
        if (err != 0) {
            CFileError e = CFileError::FromSystemError(err, FullPath(path));
            if (e.m_cause == CFileError::genericException)
                e.m_cause = CFileError::diskFull;
            throw e;
        }
        if (::rename(temp.c_str(), path.c_str()) != 0)
            throw CFileError::FromSystemError(errno, path);
        SyncFolderOf(path);
    } catch (const CFileError&) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
}
