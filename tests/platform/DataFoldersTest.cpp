#include "platform/DataFolders.h"

#include "platform/Path.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#endif

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Sets the data folders for one test and puts the portable default back.
class CFoldersInUse {
public:
    explicit CFoldersInUse(CDataFolders folders) { SetDataFolders(std::move(folders)); }
    ~CFoldersInUse() { SetDataFolders({}); }
    CFoldersInUse(const CFoldersInUse&) = delete;
    CFoldersInUse& operator=(const CFoldersInUse&) = delete;
};

TEST(DataFolders, PortableUntilChosenAndEverythingRelative)
{
    EXPECT_TRUE(DataFolders().IsPortable());
    const std::string question = NumberedPath(GamePath("Data/question"), 37, "txt");
    EXPECT_EQ(PathToRead(question), question);
    EXPECT_EQ(PathToWrite(GamePath("Data/temp.txt")), GamePath("Data/temp.txt"));
}

// `relative` inside `folder`, as the platform joins them.
std::string In(const std::string& folder, const char* relative)
{
    return folder + kPathSeparator + GamePath(relative);
}

TEST(DataFolders, InstalledReadsThePlayersCopyFirstAndWritesInThePlayersFolder)
{
    CTempFolder root;
    const std::string installed = root / "share/zelvik";
    const std::string user = root / "home/zelvik";
    WriteBytes(In(installed, "Data/question/1.txt"), "installed");
    WriteBytes(In(installed, "Data/question/2.txt"), "installed");
    WriteBytes(In(user, "Data/question/2.txt"), "the player's");
    CFoldersInUse inUse({ installed, user });

    EXPECT_EQ(PathToRead(GamePath("Data/question/1.txt")), In(installed, "Data/question/1.txt"));
    EXPECT_EQ(PathToRead(GamePath("Data/question/2.txt")), In(user, "Data/question/2.txt"));
    // A file that is nowhere is looked for where it is installed, and messages name that path.
    EXPECT_EQ(PathToRead(GamePath("Data/question/3.txt")), In(installed, "Data/question/3.txt"));
    EXPECT_EQ(PathToWrite(GamePath("Data/temp.txt")), In(user, "Data/temp.txt"));
    EXPECT_EQ(PathToWrite(GamePath("Data/question/option.dds")), In(user, "Data/question/option.dds"));
}

// The choice of folders at start-up is Linux's: the web edition always runs installed, in the
// page's own folders.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Sets or unsets an environment variable for one test.
class CEnvironment {
public:
    CEnvironment(const char* name, const char* value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~CEnvironment()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    CEnvironment(const CEnvironment&) = delete;
    CEnvironment& operator=(const CEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The build's own install folders: bin and share by default, others where a package sets them.
std::string InstalledBesideThisProgram()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / ZELVIK_BIN_TO_DATA)
        .lexically_normal()
        .string();
}

TEST(FindDataFolders, AFolderWithDataIsAGameFolder)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    fs::create_directories("Data/question");
    EXPECT_TRUE(FindDataFolders().IsPortable());
}

// The menu starts the game in the home folder, where a folder named Data is common.
TEST(FindDataFolders, AHomeFolderWithAFolderNamedDataIsNoGameFolder)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    fs::create_directories("Data/photos");
    CEnvironment data("XDG_DATA_HOME", (folder / "xdg").c_str());
    EXPECT_FALSE(FindDataFolders().IsPortable());
}

TEST(FindDataFolders, ElsewhereTheGameRunsInstalledAndMakesThePlayersFolder)
{
    struct Case {
        const char* why;
        const char* xdgDataHome; // under the temporary folder; null: unset
        const char* expectedUnder; // the player's data home, under the temporary folder
    };
    const Case cases[] = {
        { "XDG_DATA_HOME", "/xdg", "/xdg" },
        { "unset: ~/.local/share", nullptr, "/home/.local/share" },
        { "empty: ~/.local/share", "", "/home/.local/share" },
        { "relative, which the rules ignore", "relative/xdg", "/home/.local/share" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CTempFolder folder(CTempFolder::Enter::Yes);
        // A file named Data is no game folder.
        WriteBytes("Data", "not a folder");
        const std::string xdg = c.xdgDataHome && c.xdgDataHome[0] == '/'
            ? folder.Path() + c.xdgDataHome
            : (c.xdgDataHome ? c.xdgDataHome : "");
        CEnvironment home("HOME", (folder / "home").c_str());
        CEnvironment data("XDG_DATA_HOME", c.xdgDataHome ? xdg.c_str() : nullptr);

        const CDataFolders found = FindDataFolders();
        EXPECT_FALSE(found.IsPortable());
        EXPECT_EQ(found.m_strInstalled, InstalledBesideThisProgram());
        const std::string user = folder.Path() + c.expectedUnder + "/zelvik";
        EXPECT_EQ(found.m_strUser, user);
        // Made on first use, private to the player, ready for the option file and the reports.
        EXPECT_TRUE(fs::is_directory(user + "/Data/question"));
        struct stat st { };
        ASSERT_EQ(::stat(user.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_FALSE(fs::exists("relative")) << "nothing made relative to the current folder";
    }
}

// HOME unset and no password entry: the player's folder is unknown, and the game never makes one
// out of nothing (/.local/share/zelvik). A user without a password entry needs root to be.
TEST(FindDataFolders, NoHomeFolderMeansNoPlayersFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a user without a password entry needs root to act as one";
    CTempFolder folder;
    ::chmod(folder.Path().c_str(), 0777);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const uid_t unknown = 54321;
        bool ok = ::setgroups(0, nullptr) == 0 && ::setresgid(unknown, unknown, unknown) == 0
            && ::setresuid(unknown, unknown, unknown) == 0 && ::chdir(folder.Path().c_str()) == 0
            && ::unsetenv("HOME") == 0 && ::unsetenv("XDG_DATA_HOME") == 0;
        const CDataFolders found = FindDataFolders();
        ok = ok && !found.IsPortable() && found.m_strUser.empty() && !found.m_strInstalled.empty();
        SetDataFolders(found);
        try {
            PathToWrite(GamePath("Data/temp.txt"));
            ok = false;
        } catch (const CFileError& e) {
            ok = ok && e.m_strFileName == kNoPlayerFolder;
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists("/.local/share/zelvik"));
}

TEST(FindDataFolders, AnExistingPlayersFolderIsKeptAsItIs)
{
    CTempFolder folder(CTempFolder::Enter::Yes);
    const std::string user = folder / "xdg/zelvik";
    WriteBytes(user + "/Data/question/option.dds", "kept");
    ::chmod(user.c_str(), 0755);
    CEnvironment data("XDG_DATA_HOME", (folder / "xdg").c_str());
    EXPECT_EQ(FindDataFolders().m_strUser, user);
    EXPECT_EQ(ReadBytes(user + "/Data/question/option.dds"), "kept");
    struct stat st { };
    ASSERT_EQ(::stat(user.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}
#endif

} // namespace
