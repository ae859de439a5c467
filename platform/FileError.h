#pragma once

#include <exception>
#include <string>

// A failed file operation: why it failed and which file it concerned. Thrown by the file layer and
// caught around the whole file work of each reader or writer.
class CFileError : public std::exception {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileError(int cause, std::string fileName)
        : m_cause(cause)
        , m_strFileName(std::move(fileName))
    {
    }

    // Maps the system's error code of a failed call on `fileName` (errno on POSIX, GetLastError() on
    // Windows) to a cause.
    static CFileError FromSystemError(long code, std::string fileName);

    const char* what() const noexcept override { return m_strFileName.c_str(); }

    int m_cause = none;
    std::string m_strFileName; // empty when the failure concerns no named file
};
