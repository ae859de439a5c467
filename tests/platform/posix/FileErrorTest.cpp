/*
 * Checks how CFileError::FromSystemError turns an errno value and a file name into a cause while
 * keeping the name exactly as given. For ENOENT the cause depends on the disk, so those cases run
 * inside a temporary folder where some names exist and others do not. A last check covers
 * NumberedPath.
 */
#include "platform/FileError.h"
#include "platform/Path.h"

#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>

using testing_support::CTempFolder;
using testing_support::WriteBytes;

namespace {

TEST(FileErrorFromSystemError, MapsEachErrnoToItsCause)
{
    struct Case {
        int err;
        int cause;
    };
    // Several errno values share one cause, and EINVAL and 0, no error at all, both come out as
    // genericException.
    const Case cases[] = {
        { ENOTDIR, CFileError::badPath },
        { ENAMETOOLONG, CFileError::badPath },
        { ELOOP, CFileError::badPath },
        { EACCES, CFileError::accessDenied },
        { EPERM, CFileError::accessDenied },
        { EISDIR, CFileError::accessDenied },
        { EROFS, CFileError::accessDenied },
        { EMFILE, CFileError::tooManyOpenFiles },
        { ENFILE, CFileError::tooManyOpenFiles },
        { EIO, CFileError::hardIO },
        { ENOSPC, CFileError::diskFull },
        { EDQUOT, CFileError::diskFull },
        { EFBIG, CFileError::diskFull },
        { EBUSY, CFileError::sharingViolation },
        { EINVAL, CFileError::genericException },
        { 0, CFileError::genericException },
    };
    for (const Case& c : cases) {
        const CFileError e = CFileError::FromSystemError(c.err, "some/file.txt");
        EXPECT_EQ(e.m_cause, c.cause) << "errno " << c.err;
        EXPECT_EQ(e.m_strFileName, "some/file.txt");
    }
}

// A missing file is "not found" when its folder exists and a bad path when the folder does not.
TEST(FileErrorFromSystemError, MissingFileOrMissingFolder)
{
    // Entering the folder makes the relative names resolve against it. There plain.txt exists and
    // no-folder does not.
    CTempFolder folder(CTempFolder::Enter::Yes);
    WriteBytes(folder / "plain.txt", "x");
    struct Case {
        std::string name;
        int cause;
    };
    const Case cases[] = {
        { "missing.txt", CFileError::fileNotFound }, // the current folder
        { folder / "missing.txt", CFileError::fileNotFound },
        { "/missing-at-the-root", CFileError::fileNotFound },
        { folder / "no-folder/37.txt", CFileError::badPath }, { "no-folder/37.txt", CFileError::badPath },
        { folder / "plain.txt/37.txt", CFileError::badPath }, // the "folder" is a file
#ifndef _WIN32
        { "Data\\question\\37.txt", CFileError::fileNotFound }, // one name here, in an existing folder
        { "\x83\x5C.txt", CFileError::fileNotFound }, // a trail byte 5C is no separator
#endif
    };
    // Every case passes the same ENOENT and only the name differs, so the cause must come from
    // looking at the name's folder on disk.
    for (const Case& c : cases)
        EXPECT_EQ(CFileError::FromSystemError(ENOENT, c.name).m_cause, c.cause) << c.name;
}

TEST(NumberedPath, LinuxPathsUseSlashes)
{
    // GamePath("Data/question"), number 37 and extension "txt" join to "Data/question/37.txt".
    EXPECT_EQ(NumberedPath(GamePath("Data/question"), 37, "txt"), "Data/question/37.txt");
}

} // namespace
