#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/posix/Descriptor.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        const std::string full = FullPath(path);
        return full.substr(0, full.find_last_of('/'));
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a write to `path` reaches: symbolic links followed to the last one's target, which need
// not exist yet (a plain open would create it). Throws as an open would for a loop of links.
std::string FinalTarget(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0)
            throw CFileError::FromSystemError(errno, path);
        const std::string next(link, static_cast<size_t>(n));
        target = (next.front() == '/' || target.find('/') == std::string::npos)
            ? next
            : FolderOf(target) + "/" + next;
    }
    throw CFileError::FromSystemError(ELOOP, path);
}

// Makes the rename itself durable. The new file is already in place, so a failure here changes
// nothing the player could act on and is not reported.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The new file takes the old one's owner (where the system lets us) and permission bits, so a
// replace changes the content alone.
int TakeOverAttributes(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only the owner's own groups or root may set these; the bits below still hold.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

} // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string target = FinalTarget(path);
    struct stat old { };
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        // A rename would replace a read-only file, a folder or a device as readily as anything: refuse
        // what a plain write would refuse.
        if (!S_ISREG(old.st_mode))
            throw CFileError(CFileError::accessDenied, path);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            throw CFileError::FromSystemError(errno, path);
    }
    const std::string folder = FolderOf(target);
    const std::string temp = target + ".tmp";
    int fd = -1;
    try {
        // A leftover temporary file (or a link planted in its place) is removed first, and the new
        // one must be created afresh, so the text never goes anywhere but into a file of our own.
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0) {
            // A missing folder makes the file's own path wrong; anything else is the folder's doing.
            const int err = errno;
            throw CFileError::FromSystemError(err, err == ENOENT || err == ENOTDIR ? path : folder);
        }
        int err = replacing ? TakeOverAttributes(fd, old) : 0;
        if (err == 0)
            err = WriteAll(fd, bytes.data(), bytes.size());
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
        if (::rename(temp.c_str(), target.c_str()) != 0)
            throw CFileError::FromSystemError(errno, path);
        SyncFolder(folder);
    } catch (const CFileError&) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
}
