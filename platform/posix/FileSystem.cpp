/*
 * Thin wrappers over stat, lstat, unlink and getcwd: existence checks that follow or stop at a
 * final link, removal that throws a CFileError, and absolute path building.
 */
#include "platform/FileSystem.h"

#include "platform/FileError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

bool FileExists(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

bool EntryExists(const std::string& path)
{
    struct stat st { };
    // lstat sees a dangling link as an entry, where FileExists would not.
    return ::lstat(path.c_str(), &st) == 0;
}

void RemoveFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0)
        throw CFileError::FromSystemError(errno, path);
}

std::string FullPath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr)
        return path;
    std::string full(cwd);
    if (full.empty() || full.back() != '/')
        full += '/';
    return full + path;
}
