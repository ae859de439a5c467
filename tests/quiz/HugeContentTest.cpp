// Question files far beyond anything a writer would make: the game still plays them to the report,
// and its memory follows the content instead of staying at its peak.
#include "platform/Path.h"
#include "tests/support/CHeadlessPlayer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELVIK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVIK_UNDER_ASAN 1
#endif
#endif
#ifdef ZELVIK_UNDER_ASAN
// The sanitizer's runtime has it; GCC ships no header that declares it.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace fs = std::filesystem;

namespace {

constexpr size_t kMegabyte = 1024 * 1024;

// Shift-JIS prose with the usual break opportunities, exactly `bytes` long.
std::string Prose(size_t bytes)
{
    const std::string sentence = ToSjis("夕焼けの海辺で友だちと貝殻を集めたこと、今でも思い出します。");
    std::string out;
    out.reserve(bytes);
    while (out.size() + sentence.size() <= bytes)
        out += sentence;
    out.append(bytes - out.size(), 'a');
    return out;
}

std::string Question(const std::string& title, const std::vector<std::string>& choices)
{
    std::string text = title + "\r\n\\\r\n" + ToSjis("どれを選びますか。") + "\r\n\\\r\n";
    for (const std::string& choice : choices)
        text += choice + "\r\n";
    text += ToSjis("\\\r\n診断\r\n\\\r\n\\\r\n");
    for (size_t i = 0; i < choices.size(); ++i)
        text += ToSjis("結果") + std::to_string(i + 1) + "\r\n";
    return text;
}

// The value of one field of /proc/self/status, in kilobytes.
long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

// Resident kilobytes of what the game holds. AddressSanitizer keeps freed blocks resident in its
// quarantine to catch late use, so under it they are handed back before reading.
long ResidentKilobytes()
{
#ifdef ZELVIK_UNDER_ASAN
    __sanitizer_purge_allocator();
#endif
    return StatusKilobytes("VmRSS:");
}

struct Kind {
    const char* why;
    const char* file;
};

// Each kind of file once, in the order the test asks them.
const Kind kKinds[] = {
    { "100,000 lines: many-line heading and question, 30,000 choice lines", "lines.txt" },
    { "a 50 MB heading on one line", "heading.txt" },
    { "a 50 MB choice on one line", "choice50.txt" },
    { "a 1 MB choice", "choice1.txt" },
};

class HugeContent : public testing::Test {
protected:
    // The big files are written once for the suite and hard-linked into each game folder.
    static void SetUpTestSuite()
    {
        s_folder = testing_support::MakeTempFolder("zelvik-huge-").string();
        std::string lines;
        for (int i = 0; i < 30000; ++i)
            lines += ToSjis("見出しの行") + std::to_string(i) + "\r\n";
        lines += "\\\r\n";
        for (int i = 0; i < 30000; ++i)
            lines += ToSjis("質問の行") + std::to_string(i) + "\r\n";
        lines += "\\\r\n";
        for (int i = 0; i < 30000; ++i)
            lines += ToSjis("選択肢") + std::to_string(i) + "\r\n";
        lines += ToSjis("\\\r\n診断\r\n\\\r\n\\\r\n");
        for (int i = 0; i < 10000; ++i)
            lines += ToSjis("結果") + std::to_string(i) + "\r\n";
        std::ofstream(s_folder + "/lines.txt", std::ios::binary) << lines;
        std::ofstream(s_folder + "/heading.txt", std::ios::binary)
            << Question(Prose(50 * kMegabyte), { ToSjis("はい"), ToSjis("いいえ") });
        std::ofstream(s_folder + "/choice50.txt", std::ios::binary)
            << Question(ToSjis("長い選択肢"), { ToSjis("短い"), Prose(50 * kMegabyte) });
        std::ofstream(s_folder + "/choice1.txt", std::ios::binary)
            << Question(ToSjis("一メガの選択肢"), { ToSjis("短い"), Prose(kMegabyte) });
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(s_folder, ignored);
    }

    // Puts the kinds under the numbers the fixed clock draws, in order; the rest of the pool is plain.
    void PlaceKinds(CHeadlessPlayer& player, int count)
    {
        player.WriteQuestionPool();
        player.SetClock(31337);
        player.WriteOptions(count, 1, 1, 0);
        CQuestionView& view = player.View();
        view.ChooseQuestions();
        for (int i = 0; i < count; ++i) {
            const std::string path = NumberedPath(GamePath("Data/question"), view.GetFileNo(i), "txt");
            fs::remove(path);
            fs::create_hard_link(s_folder + "/" + kKinds[i].file, path);
        }
        player.Messages().messages.clear();
    }

    static std::string s_folder;
};

std::string HugeContent::s_folder;

// Regression: the text layout kept its buffers at the size of the largest text it had ever broken
// into lines, and the report writers their buffer at the size of the largest report, so one 50 MB
// heading pinned most of a gigabyte for the rest of the run. Every pass also broke the whole heading
// into lines twice, seconds of work every 100 ms.
TEST_F(HugeContent, BuffersGrownForAHugeTextAreGivenBack)
{
    const long before = ResidentKilobytes();
    ASSERT_GT(before, 0);
    long playing = 0;
    {
        CHeadlessPlayer player;
        PlaceKinds(player, 2);
        player.PlayWholeTestByMouse(1); // the heading is the second question
        ASSERT_EQ(player.View().GetState(), STATE_FINISHED);
        player.Pass(); // both reports, each holding the heading
        ASSERT_EQ(player.View().GetState(), STATE_TITLE);
        ASSERT_EQ(player.Launches().targets.size(), 2u);
        player.Passes(2);
        playing = ResidentKilobytes();
    }
    const long after = ResidentKilobytes();
    const long heading = 50 * 1024; // kilobytes
    // While the game runs its question holds the heading; breaking it into lines took about ten
    // times that, and each report more than its size, none of which may stay.
    EXPECT_LT(playing - before, 2 * heading) << "kilobytes resident while the heading is held";
    EXPECT_LT(after - before, heading / 2) << "kilobytes resident after the game";
}

TEST_F(HugeContent, WholeTestOverHugeFilesReachesTheReports)
{
    const int count = static_cast<int>(std::size(kKinds));
    CHeadlessPlayer player;
    PlaceKinds(player, count);
    player.PlayWholeTestByMouse(1);
    CQuestionView& view = player.View();
    ASSERT_EQ(view.GetState(), STATE_FINISHED);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(view.GetQuestion(i).m_nAnswer, 1) << kKinds[i].why;
    EXPECT_EQ(view.GetQuestion(0).m_nLastChoice, 6) << "seven of the 30,000 choices are kept";
    EXPECT_EQ(view.GetQuestion(1).m_strTitle.size(), 50 * kMegabyte);
    EXPECT_EQ(view.GetQuestion(2).m_strChoice[1].size(), 50 * kMegabyte);

    player.Pass();
    EXPECT_EQ(view.GetState(), STATE_TITLE);
    EXPECT_TRUE(player.Messages().messages.empty());
    ASSERT_EQ(player.Launches().targets.size(), 2u) << "the editor and the browser";
    // Both reports hold the 50 MB heading, the 50 MB choice and the 1 MB choice whole.
    for (const char* report : { "Data/temp.txt", "Data/temp.html" })
        EXPECT_GT(fs::file_size(GamePath(report)), 101 * kMegabyte) << report;
}

} // namespace
