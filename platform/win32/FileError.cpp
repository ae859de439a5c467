/*
 * Turns a Windows error code into a CFileError cause by scanning a fixed table from its start. A
 * code the table lacks becomes genericException, carrying the same file name. Several codes share
 * one cause: both ERROR_FILE_EXISTS and ERROR_ALREADY_EXISTS report accessDenied, and the three
 * disk-full codes report diskFull.
 */
#include "platform/FileError.h"

#include "platform/win32/Windows.h"

namespace {

// One row of the table: a system code and the CFileError cause value it reports.
struct CCodeCause {
    DWORD code;
    int cause;
};

// The system's error codes by the kind of failure they report.
constexpr CCodeCause kCauses[] = {
    { ERROR_FILE_NOT_FOUND, CFileError::fileNotFound },
    { ERROR_NO_MORE_FILES, CFileError::fileNotFound },
    { ERROR_INVALID_HANDLE, CFileError::fileNotFound },
    { ERROR_PATH_NOT_FOUND, CFileError::badPath },
    { ERROR_INVALID_DRIVE, CFileError::badPath },
    { ERROR_INVALID_NAME, CFileError::badPath },
    { ERROR_BAD_PATHNAME, CFileError::badPath },
    { ERROR_FILENAME_EXCED_RANGE, CFileError::badPath },
    { ERROR_DIRECTORY, CFileError::badPath },
    { ERROR_BAD_NETPATH, CFileError::badPath },
    { ERROR_BAD_NET_NAME, CFileError::badPath },
    { ERROR_NOT_SAME_DEVICE, CFileError::badPath },
    { ERROR_TOO_MANY_OPEN_FILES, CFileError::tooManyOpenFiles },
    { ERROR_SHARING_BUFFER_EXCEEDED, CFileError::tooManyOpenFiles },
    { ERROR_ACCESS_DENIED, CFileError::accessDenied },
    { ERROR_INVALID_ACCESS, CFileError::accessDenied },
    { ERROR_WRITE_PROTECT, CFileError::accessDenied },
    { ERROR_FILE_EXISTS, CFileError::accessDenied },
    { ERROR_ALREADY_EXISTS, CFileError::accessDenied },
    { ERROR_CANNOT_MAKE, CFileError::accessDenied },
    { ERROR_NETWORK_ACCESS_DENIED, CFileError::accessDenied },
    { ERROR_BUSY, CFileError::accessDenied },
    { ERROR_UNABLE_TO_REMOVE_REPLACED, CFileError::accessDenied },
    { ERROR_BAD_FORMAT, CFileError::invalidFile },
    { ERROR_CURRENT_DIRECTORY, CFileError::removeCurrentDir },
    { ERROR_DIR_NOT_EMPTY, CFileError::removeCurrentDir },
    { ERROR_NO_SPOOL_SPACE, CFileError::directoryFull },
    { ERROR_SEEK, CFileError::badSeek },
    { ERROR_NEGATIVE_SEEK, CFileError::badSeek },
    { ERROR_SEEK_ON_DEVICE, CFileError::badSeek },
    { ERROR_BAD_UNIT, CFileError::hardIO },
    { ERROR_NOT_READY, CFileError::hardIO },
    { ERROR_CRC, CFileError::hardIO },
    { ERROR_READ_FAULT, CFileError::hardIO },
    { ERROR_WRITE_FAULT, CFileError::hardIO },
    { ERROR_IO_DEVICE, CFileError::hardIO },
    { ERROR_SHARING_VIOLATION, CFileError::sharingViolation },
    { ERROR_LOCK_VIOLATION, CFileError::lockViolation },
    { ERROR_LOCK_FAILED, CFileError::lockViolation },
    { ERROR_DRIVE_LOCKED, CFileError::lockViolation },
    { ERROR_DISK_FULL, CFileError::diskFull },
    { ERROR_HANDLE_DISK_FULL, CFileError::diskFull },
    { ERROR_HANDLE_EOF, CFileError::endOfFile },
};

} // namespace

// The first row whose code matches decides the cause. Each code appears once, so the order of the
// rows changes nothing.
CFileError CFileError::FromSystemError(long code, std::string fileName)
{
    for (const CCodeCause& c : kCauses) {
        // Callers pass GetLastError through a cast to long; casting back to DWORD gives the same
        // code to compare.
        if (c.code == static_cast<DWORD>(code))
            return CFileError(c.cause, std::move(fileName));
    }
    // Writers in this program turn this generic cause into diskFull when a write or close fails.
    return CFileError(genericException, std::move(fileName));
}
