#include "platform/FileError.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

// An open that finds no file is "not found" only when its folder exists; a missing folder is a bad path.
bool ParentFolderExists(const std::string& fileName)
{
    // Only '/' separates folders here; a backslash (also a Shift-JIS trail byte) is part of a name.
    const size_t slash = fileName.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    const std::string parent = slash == 0 ? std::string("/") : fileName.substr(0, slash);
    struct stat st { };
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

CFileError CFileError::FromSystemError(long err, std::string fileName)
{
    int cause = genericException;
    switch (err) {
    case ENOENT:
        cause = ParentFolderExists(fileName) ? fileNotFound : badPath;
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        cause = badPath;
        break;
    case EACCES:
    case EPERM:
    case EEXIST: // only a report made afresh meets it: someone else's entry took its place
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        cause = accessDenied;
        break;
    case EMFILE:
    case ENFILE:
        cause = tooManyOpenFiles;
        break;
    case EIO:
        cause = hardIO;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        cause = diskFull;
        break;
    case EBUSY:
        cause = sharingViolation;
        break;
    default:
        break;
    }
    return CFileError(cause, std::move(fileName));
}
