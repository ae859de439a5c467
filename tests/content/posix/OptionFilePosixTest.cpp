#include "content/OptionFile.h"

#include "content/Globals.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using testing_support::CRecordingMessages;
using testing_support::CTempFolder;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Regression: the temporary file was opened with truncation, following a link left in its place
// and overwriting whatever the link pointed at. The write neither follows nor removes a name it did
// not make: the link stays as it was.
TEST(OptionFile, LinkInTheTemporaryFilesPlaceIsNotFollowed)
{
    CTempFolder folder;
    const std::string path = folder / "option.dds";
    WriteBytes(folder / "elsewhere.txt", "not ours");
    std::filesystem::create_symlink(folder / "elsewhere.txt", path + ".tmp");
    CRecordingMessages messages;
    ASSERT_TRUE(WriteOptionFile({ 7, 0, 1, 0 }, path));
    EXPECT_EQ(ReadBytes(folder / "elsewhere.txt"), "not ours");
    EXPECT_EQ(ReadBytes(path).substr(0, 9), "7\r\n0\r\n1\r\n");
    EXPECT_EQ(FolderEntries(folder.Path()),
        (std::vector<std::string> { "elsewhere.txt", "option.dds", "option.dds.tmp" }));
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp"));
}

// A full disk needs a file system we can fill: a tiny tmpfs, mounted in a mount namespace of this
// process's own so that nothing stays mounted whatever happens to the test.
class TinyTmpfs {
public:
    explicit TinyTmpfs(const std::string& dir)
        : m_dir(dir)
    {
        if (::unshare(CLONE_NEWNS) != 0)
            return;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        m_mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k") == 0;
    }
    ~TinyTmpfs()
    {
        if (m_mounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }

private:
    std::string m_dir;
    bool m_mounted = false;
};

TEST(OptionFile, FailedWriteKeepsTheOldFile)
{
    CTempFolder folder;
    const std::string mountPoint = folder / "disk";
    std::filesystem::create_directory(mountPoint);
    TinyTmpfs disk(mountPoint);
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string path = mountPoint + "/option.dds";
    const std::string old = "5\r\n1\r\n0\r\n0\r\nPresented by old";
    WriteBytes(path, old);
    // Take the rest of the space: two pages, one for the old file, one for the filler.
    WriteBytes(mountPoint + "/filler", std::string(4096, 'f'));
    ASSERT_NE(::access((mountPoint + "/filler").c_str(), F_OK), -1);

    CRecordingMessages messages;
    EXPECT_FALSE(WriteOptionFile({ 7, 0, 1, 0 }, path));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.TextsUtf8()[0], path + ": ディスクが一杯です");
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FolderEntries(mountPoint), (std::vector<std::string> { "filler", "option.dds" }));
}

} // namespace
