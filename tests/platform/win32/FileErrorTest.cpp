/*
 * Checks how Win32 failures become CFileError values. It covers the code-to-cause table in
 * FromSystemError, and the causes CTextFileReader::Open throws when the file or its folder is
 * missing. Each test also checks that the error carries the file name unchanged. A last test
 * checks that NumberedPath builds backslash paths.
 */
#include "platform/FileError.h"

#include "platform/Path.h"
#include "platform/TextFile.h"
#include "platform/win32/Windows.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

using testing_support::CTempFolder;
using testing_support::WriteBytes;

namespace {

TEST(FileErrorFromSystemError, MapsEachSystemErrorToItsCause)
{
    struct Case {
        DWORD code;
        int cause;
    };
    // Several codes share one cause, such as the four that become badPath. ERROR_INVALID_PARAMETER
    // and even ERROR_SUCCESS have no cause of their own and fall to genericException.
    const Case cases[] = {
        { ERROR_FILE_NOT_FOUND, CFileError::fileNotFound },
        { ERROR_PATH_NOT_FOUND, CFileError::badPath },
        { ERROR_INVALID_NAME, CFileError::badPath },
        { ERROR_BAD_PATHNAME, CFileError::badPath },
        { ERROR_FILENAME_EXCED_RANGE, CFileError::badPath },
        { ERROR_TOO_MANY_OPEN_FILES, CFileError::tooManyOpenFiles },
        { ERROR_ACCESS_DENIED, CFileError::accessDenied },
        { ERROR_WRITE_PROTECT, CFileError::accessDenied },
        { ERROR_UNABLE_TO_REMOVE_REPLACED, CFileError::accessDenied },
        { ERROR_CURRENT_DIRECTORY, CFileError::removeCurrentDir },
        { ERROR_SEEK, CFileError::badSeek },
        { ERROR_CRC, CFileError::hardIO },
        { ERROR_NOT_READY, CFileError::hardIO },
        { ERROR_SHARING_VIOLATION, CFileError::sharingViolation },
        { ERROR_LOCK_VIOLATION, CFileError::lockViolation },
        { ERROR_DISK_FULL, CFileError::diskFull },
        { ERROR_HANDLE_DISK_FULL, CFileError::diskFull },
        { ERROR_HANDLE_EOF, CFileError::endOfFile },
        { ERROR_INVALID_PARAMETER, CFileError::genericException },
        { ERROR_SUCCESS, CFileError::genericException },
    };
    for (const Case& c : cases) {
        // FromSystemError takes a long, so each DWORD is cast. The same name goes in on every row,
        // so the second check shows the name is kept whatever the code.
        const CFileError e = CFileError::FromSystemError(static_cast<long>(c.code), "Data\\temp.txt");
        // Streaming the code makes a failing row name its system error.
        EXPECT_EQ(e.m_cause, c.cause) << "error " << c.code;
        EXPECT_EQ(e.m_strFileName, "Data\\temp.txt");
    }
}

// The system tells a missing file from a missing folder itself.
TEST(FileErrorFromSystemError, MissingFileOrMissingFolder)
{
    // With Enter::Yes the relative names below are written and looked up inside this folder.
    CTempFolder folder(CTempFolder::Enter::Yes);
    WriteBytes("plain.txt", "x");
    struct Case {
        std::string name;
        int cause;
    };
    // The cases are a bare relative name, a path through a folder that does not exist, and an
    // absolute name in an existing folder. Only the second gives badPath.
    const Case cases[] = {
        { "missing.txt", CFileError::fileNotFound },
        { GamePath("no-folder/37.txt"), CFileError::badPath },
        { folder / "missing.txt", CFileError::fileNotFound },
    };
    for (const Case& c : cases) {
        CTextFileReader reader;
        try {
            reader.Open(c.name);
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const CFileError& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
            // The error keeps the name exactly as passed to Open, not a resolved full path.
            EXPECT_EQ(e.m_strFileName, c.name);
        }
    }
}

TEST(NumberedPath, WindowsPathsUseBackslashes)
{
    // GamePath takes forward slashes, and NumberedPath appends "<number>.<extension>" after a
    // backslash.
    EXPECT_EQ(NumberedPath(GamePath("Data/question"), 37, "txt"), "Data\\question\\37.txt");
    EXPECT_EQ(NumberedPath(GamePath("Data/picture"), 3, "bmp"), "Data\\picture\\3.bmp");
}

} // namespace
