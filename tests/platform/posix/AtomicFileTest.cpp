// The option file's replace keeps everything of the old file but its content: owner, group, other
// names, attributes, and every file around it that the replace did not make.
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr uid_t kFileOwner = 4242; // a user of the group other than the one who saves

struct stat StatOf(const std::string& path)
{
    struct stat st { };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// Runs `act` in a child process as nobody (group nogroup); true when it returned true there.
bool AsNobody(const std::function<bool()>& act)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool ok = ::setgroups(0, nullptr) == 0 && ::setresgid(kNoGroup, kNoGroup, kNoGroup) == 0
            && ::setresuid(kNobody, kNobody, kNobody) == 0;
        ::_exit(ok && act() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Replaces(const std::string& path, const std::string& bytes)
{
    try {
        ReplaceFileAtomically(path, bytes);
        return true;
    } catch (const CFileError&) {
        return false;
    }
}

// A second name is a second way to the same content: both show the new text.
TEST(ReplaceFileAtomically, AFileWithASecondNameIsWrittenInPlace)
{
    CTempFolder folder;
    WriteBytes(folder / "option.dds", "old");
    ASSERT_EQ(::link((folder / "option.dds").c_str(), (folder / "second.dds").c_str()), 0);
    const ino_t inode = StatOf(folder / "option.dds").st_ino;
    ReplaceFileAtomically(folder / "option.dds", "new");
    EXPECT_EQ(ReadBytes(folder / "option.dds"), "new");
    EXPECT_EQ(ReadBytes(folder / "second.dds"), "new");
    EXPECT_EQ(StatOf(folder / "option.dds").st_ino, inode);
}

TEST(ReplaceFileAtomically, ExtendedAttributesStay)
{
    CTempFolder folder;
    const std::string path = folder / "option.dds";
    WriteBytes(path, "old");
    if (::setxattr(path.c_str(), "user.zelvik", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes on this file system";
    ReplaceFileAtomically(path, "a longer new content");
    EXPECT_EQ(ReadBytes(path), "a longer new content");
    char value[8] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.zelvik", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
}

// The replace makes its temporary file under a name of its own: a file that happens to be called
// like a fixed temporary name, beside the file or beside a link's target, is no concern of it.
TEST(ReplaceFileAtomically, RemovesNoNameItDidNotCreate)
{
    CTempFolder folder;
    fs::create_directory(folder / "elsewhere");
    WriteBytes(folder / "option.dds", "old");
    WriteBytes(folder / "option.dds.tmp", "someone's file");
    WriteBytes(folder / "elsewhere/real.dds", "old");
    WriteBytes(folder / "elsewhere/real.dds.tmp", "another file");
    fs::create_symlink(folder / "elsewhere/real.dds", folder / "link.dds");
    ReplaceFileAtomically(folder / "option.dds", "new");
    ReplaceFileAtomically(folder / "link.dds", "new");
    EXPECT_EQ(ReadBytes(folder / "option.dds"), "new");
    EXPECT_EQ(ReadBytes(folder / "elsewhere/real.dds"), "new");
    EXPECT_EQ(ReadBytes(folder / "option.dds.tmp"), "someone's file");
    EXPECT_EQ(ReadBytes(folder / "elsewhere/real.dds.tmp"), "another file");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 4) << "nothing left behind";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "elsewhere"), {}), 2);
}

// Two users of one group share a game folder: the one who saves last must not take the file from
// its owner, who would find it refused afterwards.
TEST(ReplaceFileAtomically, ASaveByAnotherMemberOfTheGroupKeepsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second real user needs root to act as one";
    CTempFolder folder;
    ::chmod(folder.Path().c_str(), 0777);
    const std::string path = folder / "option.dds";
    WriteBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), kFileOwner, kNoGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    EXPECT_TRUE(AsNobody([&] { return Replaces(path, "saved by nobody"); }));
    EXPECT_EQ(ReadBytes(path), "saved by nobody");
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, kFileOwner);
    EXPECT_EQ(st.st_gid, kNoGroup);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// An administrator's setup: the player may write the file but add nothing to its folder. The plain
// write always worked there.
TEST(ReplaceFileAtomically, AFolderThatTakesNoNewFileStillLetsTheFileBeWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "permission bits do not stop root: the write runs as nobody";
    CTempFolder folder;
    const std::string path = folder / "option.dds";
    WriteBytes(path, "an old and longer content");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNoGroup), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    EXPECT_TRUE(AsNobody([&] { return Replaces(path, "new"); }));
    EXPECT_EQ(ReadBytes(path), "new");
    // With no file to write, the folder that takes none is named.
    const std::string none = folder / "none.dds";
    EXPECT_TRUE(AsNobody([&] {
        try {
            ReplaceFileAtomically(none, "x");
        } catch (const CFileError& e) {
            return e.m_cause == CFileError::accessDenied && e.m_strFileName == folder.Path();
        }
        return false;
    }));
    EXPECT_FALSE(fs::exists(none));
}

} // namespace
