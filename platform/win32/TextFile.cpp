/*
 * Reads and writes files through Windows handles kept as integers in m_nHandle, where kNoHandle
 * means closed. A reader is opened, then filled into m_buffer again and again until Fill returns
 * false. A writer is opened, written in chunks, then closed, and Close reports a failed close.
 * Errors are thrown as CFileError, naming the full path taken when the file was opened.
 */
#include "platform/TextFile.h"

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Windows.h"

#include <cstring>

namespace {

HANDLE Handle(std::intptr_t h)
{
    return reinterpret_cast<HANDLE>(h);
}

std::intptr_t Value(HANDLE h)
{
    return reinterpret_cast<std::intptr_t>(h);
}

// Setting the handle to kNoHandle means a later Close or destructor never closes the same handle
// twice. A failed close is ignored here.
void CloseIfOpen(std::intptr_t& h)
{
    if (h != kNoHandle)
        CloseHandle(Handle(h));
    h = kNoHandle;
}

// A write that fails without a clearer reason is reported as a full disk, the usual cause.
int WriteFailureCause(DWORD code)
{
    // The file name is left empty because only the cause is used. An unknown code gives
    // genericException and ERROR_INVALID_HANDLE gives fileNotFound; both become diskFull, while
    // ERROR_WRITE_PROTECT stays accessDenied.
    const CFileError e = CFileError::FromSystemError(static_cast<long>(code), {});
    return (e.m_cause == CFileError::genericException || e.m_cause == CFileError::fileNotFound)
        ? CFileError::diskFull
        : e.m_cause;
}

} // namespace

CTextFileReader::~CTextFileReader()
{
    Close();
}

void CTextFileReader::Open(const std::string& fileName)
{
    // Reopening a reader first lets go of its earlier handle.
    Close();
    // Other processes may go on reading and writing the file while it is being read.
    HANDLE h = CreateFileW(WideFromUtf8(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw CFileError::FromSystemError(static_cast<long>(GetLastError()), fileName);
    // Only a file on a disk is read: a pipe or a device (which may never end) is refused.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        throw CFileError(CFileError::accessDenied, fileName);
    }
    m_nHandle = Value(h);
    m_strFullName = FullPath(fileName);
    // Resetting the positions and the end flag keeps bytes and state left from an earlier file
    // from being read again.
    m_nPos = m_nEnd = 0;
    m_bEof = false;
}

bool CTextFileReader::Fill()
{
    if (m_bEof)
        return false;
    DWORD n = 0;
    // Each call replaces the buffer's contents, and only the bytes from m_nPos up to m_nEnd are
    // valid. A read of zero bytes sets m_bEof, so later calls return false without reading again.
    if (!ReadFile(Handle(m_nHandle), m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &n, nullptr))
        throw CFileError(CFileError::genericException, m_strFullName);
    m_nPos = 0;
    m_nEnd = n;
    if (n == 0)
        m_bEof = true;
    return n > 0;
}

void CTextFileReader::Close()
{
    CloseIfOpen(m_nHandle);
}

CTextFileWriter::~CTextFileWriter()
{
    // The destructor closes directly rather than through Close, which can throw.
    CloseIfOpen(m_nHandle);
}

void CTextFileWriter::Open(const std::string& fileName, FileCreation creation)
{
    // A writer opened again lets go of its earlier file rather than leaking it.
    CloseIfOpen(m_nHandle);
    // NewOnly fails when the file already exists; any other creation mode truncates an existing
    // file or makes a new one.
    HANDLE h = CreateFileW(WideFromUtf8(fileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
        creation == FileCreation::NewOnly ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw CFileError::FromSystemError(static_cast<long>(GetLastError()), fileName);
    m_nHandle = Value(h);
    m_strFullName = FullPath(fileName);
}

void CTextFileWriter::Write(std::string_view text)
{
    const std::string disk = ToDiskText(text);
    const char* data = disk.data();
    size_t size = disk.size();
    while (size > 0) {
        // Chunks of at most 0x40000000 bytes keep each count within a DWORD. For example,
        // 0x90000000 bytes, fully written, go out as 0x40000000, 0x40000000 and 0x10000000. A
        // partial write is picked up from where it stopped.
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(Handle(m_nHandle), data, chunk, &written, nullptr))
            throw CFileError(WriteFailureCause(GetLastError()), m_strFullName);
        // A write that takes no bytes would otherwise repeat forever.
        if (written == 0)
            throw CFileError(CFileError::diskFull, m_strFullName);
        data += written;
        size -= written;
    }
}

void CTextFileWriter::Close()
{
    if (m_nHandle == kNoHandle)
        return;
    HANDLE h = Handle(m_nHandle);
    // The handle is marked closed before CloseHandle, so a failed close that throws still leaves
    // the writer closed, and the destructor does not try again.
    m_nHandle = kNoHandle;
    if (!CloseHandle(h))
        throw CFileError(WriteFailureCause(GetLastError()), m_strFullName);
}
