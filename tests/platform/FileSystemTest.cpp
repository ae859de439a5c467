/*
 * Tests the platform file layer: ReplaceFileAtomically, FileExists, RemoveFile and FullPath, on
 * folders named in several scripts and on paths deeper than 260 characters. Each test works inside
 * its own CTempFolder. RemoveFile failures must throw CFileError with the matching cause and the
 * path exactly as given.
 */
#include "platform/FileSystem.h"

#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "platform/Path.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::CTempFolder;
using testing_support::WriteBytes;

namespace {

// Paths are UTF-8 on both editions, whatever script a folder is named in: on Windows they reach the
// system as UTF-16, never through code page 932, which has none of these characters.
TEST(Paths, FolderNamedInAnyScriptIsWrittenFoundAndRemoved)
{
    CTempFolder folder;
    const std::string game = folder / "Zoë 한글 😀";
    // The path is built from a u8string so the bytes are read as UTF-8 rather than in the
    // platform's narrow encoding.
    std::filesystem::create_directory(
        std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(game.data()), game.size())));
    const std::string file = game + "/temp.txt";
    ReplaceFileAtomically(file, "report");
    EXPECT_TRUE(FileExists(file));
    EXPECT_NE(FullPath(file).find("Zoë 한글 😀"), std::string::npos) << FullPath(file);
    // Replacing a file that already exists must succeed before the removal.
    ReplaceFileAtomically(file, "again");
    RemoveFile(file);
    EXPECT_FALSE(FileExists(file));
}

// A game folder deeper than 260 characters (on Windows the program declares itself long-path aware).
TEST(Paths, FolderDeeperThan260CharactersWorks)
{
    CTempFolder folder;
    std::string deep = folder.Path();
    // Appends folder names until the folder path passes 300 characters, so the file path exceeds
    // 260 however short the temporary folder is.
    while (deep.size() <= 300)
        deep += "/a-folder-name-of-thirty-letters";
    std::filesystem::create_directories(
        std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(deep.data()), deep.size())));
    const std::string file = deep + "/temp.html";
    ReplaceFileAtomically(file, "page");
    EXPECT_TRUE(FileExists(file));
    EXPECT_GT(FullPath(file).size(), 260u);
    RemoveFile(file);
    EXPECT_FALSE(FileExists(file));
}

TEST(FileExists, FilesAndFoldersExistMissingOnesDoNot)
{
    CTempFolder folder;
    WriteBytes(folder / "a.txt", "");
    EXPECT_TRUE(FileExists(folder / "a.txt"));
    EXPECT_TRUE(FileExists(folder.Path()));
    EXPECT_FALSE(FileExists(folder / "b.txt"));
    // A path that treats a file as a folder counts as missing and does not throw.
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
    // Each path must fail with its own cause, and the error must name the path exactly as passed
    // in.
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
    // A failed removal of a folder leaves the folder in place.
    EXPECT_TRUE(FileExists(folder / "dir"));
}

TEST(FullPath, ResolvesAgainstTheCurrentFolder)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    const std::string cwd = std::filesystem::current_path().string();
    // A relative path is joined to the current folder, and an absolute one comes back unchanged.
    EXPECT_EQ(FullPath(GamePath("Data/temp.txt")), cwd + kPathSeparator + GamePath("Data/temp.txt"));
    EXPECT_EQ(FullPath(cwd), cwd);
}

} // namespace
