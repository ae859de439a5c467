/*
 * Answers whether a path exists, deletes a file, and resolves a path to its absolute form, all
 * through the UTF-16 forms of the Windows calls.
 */
#include "platform/FileSystem.h"

#include "platform/FileError.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Windows.h"

bool FileExists(const std::string& path)
{
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The attributes are the entry's own: a link is not followed.
bool EntryExists(const std::string& path)
{
    return FileExists(path);
}

void RemoveFile(const std::string& path)
{
    if (!DeleteFileW(WideFromUtf8(path).c_str()))
        throw CFileError::FromSystemError(static_cast<long>(GetLastError()), path);
}

std::string FullPath(const std::string& path)
{
    const std::wstring wide = WideFromUtf8(path);
    const std::wstring full = FullPathWide(wide);
    // When resolving changes nothing, or fails and returns its input, the caller's string comes
    // back unchanged, with no round trip through UTF-16.
    return full == wide ? path : Utf8FromWide(full);
}
