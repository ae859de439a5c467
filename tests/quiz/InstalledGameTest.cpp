// The game installed: the pool and pictures read from the installed tree, the option file and the
// reports written in the player's own folder, whose question files and pictures replace the
// installed ones, and messages that name where the game looked.
#include "content/OptionFile.h"
#include "platform/DataFolders.h"
#include "platform/EditorText.h"
#include "platform/Path.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The player's game folder stands for the installed tree; the player's own folder lies inside it.
class InstalledGame : public testing::Test {
protected:
    void SetUp() override
    {
        m_strInstalled = m_player.Folder();
        m_strUser = m_player.Folder() + kPathSeparator + "home" + kPathSeparator + "zelvik";
        fs::create_directories(m_strUser + "/Data/question");
        SetDataFolders({ m_strInstalled, m_strUser });
        m_player.WriteQuestionPool();
    }
    void TearDown() override
    {
        m_player.Quit();
        SetDataFolders({});
    }

    // A game-folder path ("Data/temp.txt") in the installed tree or in the player's folder.
    std::string Installed(const std::string& slashPath) const
    {
        return m_strInstalled + kPathSeparator + GamePath(slashPath);
    }
    std::string Own(const std::string& slashPath) const
    {
        return m_strUser + kPathSeparator + GamePath(slashPath);
    }
    static std::string QuestionFile(int number) { return "Data/question/" + std::to_string(number) + ".txt"; }

    std::vector<std::string> ShownUtf8()
    {
        std::vector<std::string> shown;
        for (const CRecordedMessage& m : m_player.Messages().messages)
            shown.push_back(ToUtf8(m.textSjis));
        return shown;
    }

    CHeadlessPlayer m_player;
    std::string m_strInstalled;
    std::string m_strUser;
};

TEST_F(InstalledGame, OptionsAndReportsAreThePlayersOwn)
{
    m_player.WriteOptions(2, 1, 1, 0);
    EXPECT_TRUE(fs::is_regular_file(Own("Data/question/option.dds")));
    EXPECT_FALSE(fs::exists(Installed("Data/question/option.dds")));

    EXPECT_EQ(m_player.View().GetQuestionCount(), 2) << "the options are read from the player's folder";
    m_player.PlayWholeTestByMouse(0);
    m_player.Pass();
    EXPECT_EQ(ShownUtf8(), std::vector<std::string> {});
    const std::vector<std::string> opened = { Own("Data/temp.txt"), Own("Data/temp.html") };
    EXPECT_EQ(m_player.Launches().targets, opened);
    const std::string header = EditorTextBytes(ToSjis("カナリエ 診断結果\n"), PlatformEditorTextForm());
    EXPECT_EQ(ReadAll(Own("Data/temp.txt")).rfind(header, 0), 0u) << "in the form of the desktop's editor";
    EXPECT_FALSE(fs::exists(Installed("Data/temp.txt")));
    EXPECT_FALSE(fs::exists(Installed("Data/temp.html")));

    // The reports go when the game ends, from where they were written.
    m_player.Quit();
    EXPECT_FALSE(fs::exists(Own("Data/temp.txt")));
    EXPECT_FALSE(fs::exists(Own("Data/temp.html")));
}

#ifndef _WIN32
// No home folder to be found: the game plays from the installed data, writes nothing, and says why.
// Only Linux finds its player's folder from a home folder; the reason is text in its paths' encoding.
TEST_F(InstalledGame, WithoutAPlayersFolderNothingIsWrittenAndTheMessageSaysWhy)
{
    SetDataFolders({ m_strInstalled, "" });
    const std::string why = std::string(kNoPlayerFolder) + ": パスが間違っています";
    m_player.View().SetOptions(2, 1, 0, 0);
    m_player.View().WriteOptions();
    EXPECT_EQ(ShownUtf8(), std::vector<std::string> { why });
    m_player.Messages().messages.clear();
    m_player.PlayWholeTestByMouse(0);
    m_player.Pass();
    EXPECT_EQ(ShownUtf8(), std::vector<std::string> { why });
    EXPECT_TRUE(m_player.Launches().targets.empty());
    EXPECT_FALSE(fs::exists(Installed("Data/temp.txt")));
    EXPECT_FALSE(fs::exists(Installed("Data/question/option.dds")));
}
#endif

TEST_F(InstalledGame, ThePlayersQuestionFileReplacesTheInstalledOne)
{
    m_player.SetClock(4242);
    CQuestionView& view = m_player.View();
    view.ChooseQuestions();
    const int replaced = view.GetFileNo(0);
    const int kept = view.GetFileNo(1);
    std::ofstream(Own(QuestionFile(replaced)), std::ios::binary)
        << ToSjis("差し替え\r\n\\\r\n問い\r\n\\\r\n甲\r\n\\\r\n見出し\r\n\\\r\n\\\r\n結果\r\n");

    view.ChooseQuestions();
    EXPECT_EQ(ToUtf8(view.GetQuestion(0).m_strTitle), "差し替え");
    EXPECT_EQ(ToUtf8(view.GetQuestion(1).m_strTitle), "質問" + std::to_string(kept));
    EXPECT_TRUE(m_player.Messages().messages.empty());
}

TEST_F(InstalledGame, AMissingQuestionNamesWhereTheGameLooked)
{
    m_player.SetClock(4242);
    CQuestionView& view = m_player.View();
    view.ChooseQuestions();
    const int missing = view.GetFileNo(0);
    fs::remove(Installed(QuestionFile(missing)));

    view.ChooseQuestions();
    EXPECT_EQ(ShownUtf8(),
        std::vector<std::string> { Installed(QuestionFile(missing)) + ": ファイルが見つかりません" });
}

TEST_F(InstalledGame, ThePlayersPictureReplacesTheInstalledOne)
{
    const COLORREF own = RGB(200, 30, 60);
    m_player.WritePicture(0, own, 16, 16);
    fs::create_directories(Own("Data/picture"));
    fs::rename(GamePath("Data/picture/0.bmp"), Own("Data/picture/0.bmp"));
    m_player.WritePicture(0, RGB(30, 160, 90), 16, 16);

    m_player.Pass();
    EXPECT_EQ(m_player.Pixel(5, 5), own);
}

} // namespace
