// A game folder that another user may write, as a lab copy or a zip unpacked on a shared drive is:
// what that user plants there, links above all, never carries the player's writes elsewhere, nor a
// private file of the player's into the reports. Two real users: the player is this process (root
// makes the second), the other user is nobody, in a child process that plants what a case asks for.
#include "content/OptionFile.h"
#include "platform/Path.h"
#include "platform/Sjis.h"
#include "platform/TextFile.h"
#include "quiz/CYBitmap.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 65534;
constexpr int kPlayerPicture = RGB(200, 30, 30);

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `act` as the other user in a child process; true when it ran and returned true.
bool AsOtherUser(const std::function<bool()>& act)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool becameOther = ::setgroups(0, nullptr) == 0
            && ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0
            && ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
        ::_exit(becameOther && act() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The other user makes a link at `at` (relative to the game folder) leading to `to`.
bool PlantLink(const std::string& to, const std::string& at)
{
    return AsOtherUser([&] { return ::symlink(to.c_str(), at.c_str()) == 0; });
}

bool IsLinkOwnedBy(const std::string& path, uid_t owner)
{
    struct stat st { };
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid == owner;
}

std::vector<std::string> ShownUtf8(CHeadlessPlayer& player)
{
    std::vector<std::string> shown;
    for (const CRecordedMessage& m : player.Messages().messages)
        shown.push_back(ToUtf8(m.textSjis));
    return shown;
}

class SharedGameFolder : public testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a second real user needs root to act as one";
        m_player.WriteQuestionPool();
        fs::create_directories("Data/picture");
        // The other user reaches the game folder and may write in Data and its folders, not in the
        // game folder itself, where the player's private files lie.
        ::chmod(m_player.Folder().c_str(), 0755);
        for (const char* folder : { "Data", "Data/question", "Data/picture" })
            ::chmod(folder, 0777);
        m_strPrivate = m_player.Folder() + "/private.txt";
        WriteAll(m_strPrivate, "the player's own secret");
        ::chmod(m_strPrivate.c_str(), 0600);
    }

    CHeadlessPlayer m_player;
    std::string m_strPrivate;
};

// A dangling link left in a report's place would make the report create the file it points to (a
// start-up file of the player's, say) with lines from the shared question files.
TEST_F(SharedGameFolder, AReportIsMadeAfreshNeverThroughALinkInItsPlace)
{
    struct Case {
        const char* why;
        bool targetExists;
    };
    for (const Case& c : { Case { "a link to nothing yet", false }, Case { "a link to a file", true } }) {
        SCOPED_TRACE(c.why);
        const std::string text = m_player.Folder() + "/profile-text";
        const std::string html = m_player.Folder() + "/profile-html";
        if (c.targetExists) {
            WriteAll(text, "kept");
            WriteAll(html, "kept");
        }
        ASSERT_TRUE(PlantLink(text, GamePath("Data/temp.txt")));
        ASSERT_TRUE(PlantLink(html, GamePath("Data/temp.html")));
        m_player.View().SetOptions(2, 1, 1, 0);
        m_player.Pass();
        m_player.PlayWholeTestByMouse(0);
        m_player.Pass();

        EXPECT_EQ(ShownUtf8(m_player), std::vector<std::string>());
        for (const std::string& target : { text, html }) {
            if (c.targetExists)
                EXPECT_EQ(ReadAll(target), "kept") << target;
            else
                EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << target << " was created";
        }
        for (const char* report : { "Data/temp.txt", "Data/temp.html" }) {
            struct stat st { };
            ASSERT_EQ(::lstat(GamePath(report).c_str(), &st), 0) << report;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << report;
            EXPECT_EQ(st.st_uid, 0u) << report;
            // In a folder others may write, what the report quotes is the player's alone.
            EXPECT_EQ(st.st_mode & 0777, 0600u) << report;
            const std::string title = report == std::string("Data/temp.txt") ? "質問" : ToSjis("質問");
            EXPECT_NE(ReadAll(GamePath(report)).find(title), std::string::npos) << report;
            fs::remove(GamePath(report));
        }
        fs::remove(text);
        fs::remove(html);
        m_player.Messages().messages.clear();
    }
}

// Writing through a link is kept for the player's own links; one that the other user may have made
// is refused with the file's name, and nothing is written anywhere.
TEST_F(SharedGameFolder, TheOptionFileIsWrittenThroughTheLinksOfThePlayerAlone)
{
    const std::string option = GamePath("Data/question/option.dds");
    m_player.View(); // started before the link is there, so only the write meets it
    ASSERT_TRUE(PlantLink(m_strPrivate, option));
    m_player.View().SetOptions(3, 0, 1, 0);
    m_player.View().WriteOptions();
    EXPECT_EQ(ShownUtf8(m_player), std::vector<std::string> { option + ": アクセス禁止ファイルです" });
    EXPECT_EQ(ReadAll(m_strPrivate), "the player's own secret");
    EXPECT_TRUE(IsLinkOwnedBy(option, kOtherUser)) << "the link stays as it was";

    // The player's own link in the same folder.
    fs::remove(option);
    const std::string elsewhere = m_player.Folder() + "/option-elsewhere.dds";
    WriteAll(elsewhere, "old");
    fs::create_symlink(elsewhere, option);
    m_player.Messages().messages.clear();
    m_player.View().WriteOptions();
    EXPECT_EQ(ShownUtf8(m_player), std::vector<std::string>());
    EXPECT_TRUE(IsLinkOwnedBy(option, 0));
    EXPECT_EQ(ReadAll(elsewhere), CTextFileWriter::ToDiskText(OptionFileText({ 3, 0, 1, 0 })));
}

// A question file that the other user links to a private file of the player's is refused as an
// unreadable one, so its text never reaches a report that others may read; the same link made by
// the player is read.
TEST_F(SharedGameFolder, AQuestionLinkedByAnotherUserToThePlayersFileIsRefused)
{
    WriteAll(m_strPrivate,
        ToSjis("秘密の見出し\r\n\\\r\n秘密の質問\r\n\\\r\n秘密の選択肢\r\n\\\r\n診断\r\n\\\r\n\\\r\n秘密の結"
               "果\r\n"));
    struct Case {
        const char* why;
        bool byOtherUser;
    };
    for (const Case& c : { Case { "planted by the other user", true }, Case { "the player's own", false } }) {
        SCOPED_TRACE(c.why);
        CHeadlessPlayer player;
        player.WriteQuestionPool();
        ::chmod(player.Folder().c_str(), 0755);
        ::chmod("Data", 0777);
        ::chmod("Data/question", 0777);
        for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
            const std::string path = NumberedPath(GamePath("Data/question"), n, "txt");
            fs::remove(path);
            if (c.byOtherUser)
                ASSERT_TRUE(PlantLink(m_strPrivate, path));
            else
                fs::create_symlink(m_strPrivate, path);
        }
        player.View().SetOptions(1, 1, 0, 0);
        player.PlayWholeTestByMouse(0);
        player.Pass();
        const std::vector<std::string> shown = ShownUtf8(player);
        if (c.byOtherUser) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown[0],
                NumberedPath(GamePath("Data/question"), player.View().GetFileNo(0), "txt")
                    + ": アクセス禁止ファイルです");
        } else {
            EXPECT_EQ(shown, std::vector<std::string>());
        }
        const std::string report = ReadAll(GamePath("Data/temp.txt"));
        EXPECT_EQ(report.find("秘密") != std::string::npos, !c.byOtherUser) << report;
    }
}

TEST_F(SharedGameFolder, APictureLinkedByAnotherUserToThePlayersFileIsNotLoaded)
{
    const std::string own = m_player.Folder() + "/private.bmp";
    m_player.WritePicture(3, kPlayerPicture, 4, 2);
    fs::rename(NumberedPath(GamePath("Data/picture"), 3, "bmp"), own);
    ::chmod(own.c_str(), 0600);
    const std::string planted = NumberedPath(GamePath("Data/picture"), 0, "bmp");
    const std::string players = NumberedPath(GamePath("Data/picture"), 1, "bmp");
    ASSERT_TRUE(PlantLink(own, planted));
    fs::create_symlink(own, players);
    EXPECT_EQ(CYBitmap::Load(planted.c_str()), nullptr);
    const auto picture = CYBitmap::Load(players.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Pixels()[0], 0xC81E1Eu);
}

// What the game creates is no wider than the player's umask allows, and a report in a folder that
// others may write is the player's alone.
TEST_F(SharedGameFolder, NewFilesKeepToTheUmask)
{
    struct Case {
        const char* why;
        mode_t umask;
        mode_t dataMode;
        mode_t reportMode;
        mode_t optionMode;
    };
    const Case cases[] = {
        { "a private folder, the usual umask", 022, 0755, 0644, 0644 },
        { "a private folder, a strict umask", 077, 0755, 0600, 0600 },
        { "a group's umask", 007, 0755, 0640, 0660 },
        { "a shared folder", 022, 0777, 0600, 0644 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CHeadlessPlayer player;
        player.WriteQuestionPool();
        ::chmod("Data", c.dataMode);
        ::chmod("Data/question", c.dataMode);
        const mode_t saved = ::umask(c.umask);
        player.View().SetOptions(1, 1, 0, 0);
        player.View().WriteOptions();
        player.Pass();
        player.PlayWholeTestByMouse(0);
        player.Pass();
        ::umask(saved);
        struct stat st { };
        ASSERT_EQ(::stat(GamePath("Data/temp.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.reportMode);
        ASSERT_EQ(::stat(GamePath("Data/question/option.dds").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.optionMode);
    }
}

} // namespace
