#include "platform/FileSystem.h"

#include "platform/FileError.h"
#include "platform/Path.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::CTempFolder;
using testing_support::WriteBytes;

namespace {

TEST(FileExists, FilesAndFoldersExistMissingOnesDoNot)
{
    CTempFolder folder;
    WriteBytes(folder / "a.txt", "");
    EXPECT_TRUE(FileExists(folder / "a.txt"));
    EXPECT_TRUE(FileExists(folder.Path()));
    EXPECT_FALSE(FileExists(folder / "b.txt"));
    EXPECT_FALSE(FileExists(folder / "a.txt/b.txt"));
    EXPECT_FALSE(FileExists(""));
}

TEST(RemoveFile, RemovesAFileAndReportsWhyItCannot)
{
    CTempFolder folder;
    WriteBytes(folder / "a.txt", "x");
    RemoveFile(folder / "a.txt");
    EXPECT_FALSE(FileExists(folder / "a.txt"));

    struct Case {
        std::string path;
        int cause;
    };
    std::filesystem::create_directory(folder / "dir");
    const Case cases[] = {
        { folder / "a.txt", CFileError::fileNotFound }, // already gone
        { folder / "none/a.txt", CFileError::badPath },
        { folder / "dir", CFileError::accessDenied }, // a folder is no file to delete
    };
    for (const Case& c : cases) {
        try {
            RemoveFile(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const CFileError& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.path;
            EXPECT_EQ(e.m_strFileName, c.path);
        }
    }
    EXPECT_TRUE(FileExists(folder / "dir"));
}

TEST(FullPath, ResolvesAgainstTheCurrentFolder)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(FullPath(GamePath("Data/temp.txt")), cwd + kPathSeparator + GamePath("Data/temp.txt"));
    EXPECT_EQ(FullPath(cwd), cwd);
}

} // namespace
