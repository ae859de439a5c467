#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/posix/Descriptor.h"
#include "platform/posix/ExtendedAttributes.h"
#include "platform/posix/SharedFolder.h"

#include <cerrno>
#include <climits>
#include <cstdio>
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
// not exist yet (a plain open would create it). Throws as an open would for a loop of links, and
// refuses a link that another user may have planted in a folder they can write.
std::string FinalTarget(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        if (!MayWriteThroughLink(FolderOfPath(target), st))
            throw CFileError(CFileError::accessDenied, path);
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

// The player's umask, read without changing it (umask() both sets and reads, which another thread
// could see).
mode_t CurrentUmask()
{
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Throws the error of a failed write, fsync or close of the file reached through `path`.
[[noreturn]] void ThrowWriteFailure(int err, const std::string& path)
{
    CFileError e = CFileError::FromSystemError(err, FullPath(path));
    if (e.m_cause == CFileError::genericException)
        e.m_cause = CFileError::diskFull;
    throw e;
}

// The plain write the game always did, for a file that may be written where its folder may not be,
// or whose owner, links or attributes a new file could not keep: the whole text written over the old
// one, cut to its length and flushed.
void WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw CFileError::FromSystemError(errno, path);
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CFileError(CFileError::accessDenied, path);
    }
    int err = WriteAll(fd, bytes.data(), bytes.size());
    if (err == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        ThrowWriteFailure(err, path);
}

// A temporary file of a unique name beside `target`, made by this call alone; -1 and errno when
// the folder allows none.
int CreateTemporary(const std::string& target, std::string& temp)
{
    constexpr int kSuffix = 4;
    temp = target + ".XXXXXX.tmp";
    return ::mkostemps(temp.data(), kSuffix, O_CLOEXEC);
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
        // A second name would be cut off from the new content, and the attributes lost.
        if (old.st_nlink != 1 || HasAttributesOfItsOwn(target))
            return WriteInPlace(path, target, bytes);
    }
    const std::string folder = FolderOf(target);
    std::string temp;
    int fd = CreateTemporary(target, temp);
    if (fd < 0) {
        // A missing folder makes the file's own path wrong. A folder the player may not add to still
        // lets an existing file be written as it always was; with no file, the folder is named.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            throw CFileError::FromSystemError(err, path);
        if (replacing)
            return WriteInPlace(path, target, bytes);
        throw CFileError::FromSystemError(err, folder);
    }
    try {
        int err = 0;
        if (replacing) {
            // The new file must keep the old one's owner and group, or the old file's owner could
            // find it refused after another member of its group saved; where that is not allowed,
            // the old file is written in place instead.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
                ::close(fd);
                fd = -1;
                ::unlink(temp.c_str());
                return WriteInPlace(path, target, bytes);
            }
            if (::fchmod(fd, old.st_mode & 07777) != 0)
                err = errno;
        } else if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0) {
            err = errno;
        }
        if (err == 0)
            err = WriteAll(fd, bytes.data(), bytes.size());
        if (err == 0 && ::fsync(fd) != 0)
            err = errno;
        const int closeResult = ::close(fd);
        fd = -1;
        if (err == 0 && closeResult != 0)
            err = errno;
        if (err != 0)
            ThrowWriteFailure(err, path);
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
