#include "platform/AtomicFile.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Windows.h"

#include <atomic>
#include <string>

namespace {

CFileError LastError(const std::string& fileName)
{
    return CFileError::FromSystemError(static_cast<long>(GetLastError()), fileName);
}

// Makes a new file beside the target under a name no one else holds. A file that is there already,
// whoever left it, is never opened or removed.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temp)
{
    static std::atomic<unsigned> s_nNext { 0 };
    constexpr int kAttempts = 100;
    for (int i = 0; i < kAttempts; ++i) {
        temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(s_nNext++)
            + L".tmp";
        HANDLE h = CreateFileW(
            temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            return h;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Writes and flushes the new content into the temporary file, and closes it.
void WriteNewFile(HANDLE h, std::string_view bytes, const std::string& path)
{
    DWORD failure = ERROR_SUCCESS;
    const char* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0 && failure == ERROR_SUCCESS) {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(h, data, chunk, &written, nullptr))
            failure = GetLastError();
        else if (written == 0)
            failure = ERROR_DISK_FULL;
        data += written;
        size -= written;
    }
    if (failure == ERROR_SUCCESS && !FlushFileBuffers(h))
        failure = GetLastError();
    if (!CloseHandle(h) && failure == ERROR_SUCCESS)
        failure = GetLastError();
    if (failure != ERROR_SUCCESS) {
        CFileError e = CFileError::FromSystemError(static_cast<long>(failure), FullPath(path));
        if (e.m_cause == CFileError::genericException)
            e.m_cause = CFileError::diskFull;
        throw e;
    }
}

// Puts the new file in the old one's place. ReplaceFileW keeps the old file's attributes and
// security; a file that does not exist yet is moved in place instead.
void MoveIntoPlace(const std::wstring& temp, const std::wstring& target, const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // A folder in the file's place is never replaced.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw CFileError(CFileError::accessDenied, path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Given full paths: some implementations cannot find the folder of a relative one.
        if (ReplaceFileW(FullPathWide(target).c_str(), FullPathWide(temp).c_str(), nullptr,
                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return;
        // The old file is gone but the new one could not take its name: finish the move.
        if (GetLastError() != ERROR_UNABLE_TO_MOVE_REPLACEMENT)
            throw LastError(path);
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw LastError(path);
}

} // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::wstring target = WideFromUtf8(path);
    std::wstring temp;
    HANDLE h = CreateTemporary(target, temp);
    if (h == INVALID_HANDLE_VALUE)
        throw LastError(path);
    try {
        WriteNewFile(h, bytes, path);
        MoveIntoPlace(temp, target, path);
    } catch (const CFileError&) {
        DeleteFileW(temp.c_str());
        throw;
    }
}
