/*
 * Checks Win32 behaviour of the text reader and writer and of ReplaceFileAtomically. Opens of
 * pipes and devices must fail with accessDenied. Reopening must close the earlier handle, which is
 * measured by the process handle count. UTF-8 names must reach the system as the same UTF-16
 * names. A read-only target must be refused, left unchanged and leave no temporary file beside it.
 * An unrelated file named like a temporary must survive saves and refusals.
 */
#include "platform/TextFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/win32/Windows.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testing_support::CTempFolder;
using testing_support::OpenError;
using testing_support::ReadBytes;

namespace {

// If GetProcessHandleCount fails, count stays 0. Both readings would then be 0, and the leak
// checks would pass trivially.
DWORD OpenHandles()
{
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

TEST(TextFileReader, PipesAndDevicesAreRefusedAtTheOpen)
{
    // The process id in the pipe name keeps parallel runs of the suite from colliding on one name.
    const std::string pipeName = "\\\\.\\pipe\\zelvik-test-" + std::to_string(GetCurrentProcessId());
    // An outbound single-instance pipe with no buffers. Nothing ever connects to it; it only has
    // to exist when the reader tries to open it.
    HANDLE pipe
        = CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    // A pipe would block a read until its writer writes, a device may never end.
    for (const std::string& path : { pipeName, std::string("NUL") }) {
        // Both the pipe and the NUL device must be rejected with accessDenied, and the error must
        // name the path as given.
        const CFileError e = OpenError(path);
        EXPECT_EQ(e.m_cause, CFileError::accessDenied) << path;
        EXPECT_EQ(e.m_strFileName, path);
    }
    CloseHandle(pipe);
}

TEST(TextFileWriter, ReopeningDoesNotLeakTheEarlierFile)
{
    CTempFolder folder;
    // The count is taken after the folder exists, so only handles opened by the reader and writer
    // can change it.
    const DWORD before = OpenHandles();
    {
        CTextFileWriter writer;
        writer.Open(folder / "a.txt");
        // The second Open happens without a Close, so it must release the a.txt handle itself.
        // Otherwise the count after Close stays one above before.
        writer.Open(folder / "b.txt");
        writer.Write("b");
        writer.Close();
        EXPECT_EQ(OpenHandles(), before);
    }
    {
        CTextFileReader reader;
        reader.Open(folder / "a.txt");
        reader.Open(folder / "b.txt");
        reader.Close();
        EXPECT_EQ(OpenHandles(), before);
    }
    // The "b" went through the writer's second Open, so it lands in b.txt.
    EXPECT_EQ(ReadBytes(folder / "b.txt"), "b");
}

// Names reach the system as UTF-16 from code page 932, whatever the system's own code page is.
// Paths are UTF-8 inside the game and UTF-16 at the system: names code page 932 has and names it
// lacks arrive as they are.
TEST(TextFile, NamesInAnyScriptReachTheSystemIntact)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    const std::string name = "診断ソ表Zoë한😀.txt"; // in Shift-JIS ソ and 表 would end in a backslash byte
    CTextFileWriter writer;
    writer.Open(name);
    writer.Write("x\n");
    writer.Close();
    // The wide API looks up the exact UTF-16 name. This shows the UTF-8 name was converted whole,
    // including the emoji and the Hangul that code page 932 lacks.
    EXPECT_NE(GetFileAttributesW(L"診断ソ表Zoë한😀.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(FileExists(name));
    // FullPath joins the current folder and the name with a backslash and keeps the UTF-8 name as
    // given.
    EXPECT_EQ(FullPath(name), FullPath(".") + "\\" + name);
    CTextFileReader reader;
    reader.Open(name);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "x");
    reader.Close();
    RemoveFile(name);
    // RemoveFile takes the same UTF-8 name and must delete the same UTF-16 file.
    EXPECT_EQ(GetFileAttributesW(L"診断ソ表Zoë한😀.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST(ReplaceFileAtomically, AReadOnlyFileIsKeptAndRefused)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    // The first call creates the file, since no option.dds exists yet in the new folder.
    ReplaceFileAtomically("option.dds", "old");
    ASSERT_TRUE(SetFileAttributesW(L"option.dds", FILE_ATTRIBUTE_READONLY));
    try {
        ReplaceFileAtomically("option.dds", "new");
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const CFileError& e) {
        EXPECT_EQ(e.m_cause, CFileError::accessDenied);
        EXPECT_EQ(e.m_strFileName, "option.dds");
    }
    // The refusal must come before any write: the old content stays, and no option.dds.tmp is left
    // behind.
    EXPECT_EQ(ReadBytes("option.dds"), "old");
    EXPECT_FALSE(FileExists("option.dds.tmp"));
    // DeleteFile fails on read-only files, so the attribute is cleared again before the folder
    // goes away.
    SetFileAttributesW(L"option.dds", FILE_ATTRIBUTE_NORMAL);
}

TEST(ReplaceFileAtomically, ReplacesAndCreates)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    // Reads only the first line, which holds all of these one-word contents.
    auto content = [](const std::string& name) {
        CTextFileReader reader;
        reader.Open(name);
        std::string line;
        reader.ReadLine(line);
        return line;
    };
    ReplaceFileAtomically("設定.dds", "first");
    EXPECT_EQ(content("設定.dds"), "first");
    // The second call goes through the replace path, because the file now exists.
    ReplaceFileAtomically("設定.dds", "second");
    EXPECT_EQ(content("設定.dds"), "second");
    EXPECT_FALSE(FileExists("設定.dds.tmp"));
    try {
        // A missing folder gives badPath, as it does for CTextFileReader::Open.
        ReplaceFileAtomically(GamePath("none/option.dds"), "x");
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const CFileError& e) {
        EXPECT_EQ(e.m_cause, CFileError::badPath);
    }
}

// The temporary name is the writer's own: a player's file that happens to carry the old fixed name
// survives, and nothing is left beside the option file after a save or a refusal.
TEST(ReplaceFileAtomically, TouchesNoFileButItsOwnTemporary)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    // Lists the folder's entries without "." and "..". Sorting them lets the list be compared with
    // a fixed vector whatever order the system returns.
    auto names = [] {
        std::vector<std::wstring> found;
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileW(L"*", &data);
        // An empty match returns an empty list, which can never equal the two expected names.
        if (h == INVALID_HANDLE_VALUE)
            return found;
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..")
                found.push_back(name);
        } while (FindNextFileW(h, &data));
        FindClose(h);
        std::sort(found.begin(), found.end());
        return found;
    };
    // Puts a separate file under the name option.dds.tmp first. The saves below must neither
    // overwrite nor delete it.
    ReplaceFileAtomically("option.dds.tmp", "someone's file");
    ReplaceFileAtomically("option.dds", "first");
    ReplaceFileAtomically("option.dds", "second");
    EXPECT_EQ(ReadBytes("option.dds"), "second");
    EXPECT_EQ(ReadBytes("option.dds.tmp"), "someone's file");
    const std::vector<std::wstring> expected { L"option.dds", L"option.dds.tmp" };
    // Exactly these two entries must exist, so no temporary of the writer's own is left after
    // either save.
    EXPECT_EQ(names(), expected);
    ASSERT_TRUE(SetFileAttributesW(L"option.dds", FILE_ATTRIBUTE_READONLY));
    // The refusal path must clean up too; the second listing and the last read check that.
    EXPECT_THROW(ReplaceFileAtomically("option.dds", "third"), CFileError);
    SetFileAttributesW(L"option.dds", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(ReadBytes("option.dds.tmp"), "someone's file");
}

} // namespace
