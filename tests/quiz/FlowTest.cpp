/*
 * Drives the quiz view through a headless player from the title, through the questions, to the
 * reports and back, checking states, answers, drawn pixels, launched files and shown messages. The
 * fixture writes the question pool and three coloured pictures before each test. Start writes the
 * option file, passes so the title's button is drawn, clicks it, and passes again so the first
 * question is on screen. The tests expect the reports to be written and opened on the pass after
 * the last answer's button is clicked, which then returns to the title.
 */
#include "canvas/CanvasDC.h"
#include "platform/Path.h"
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The size check comes first so that s.size() - end.size() cannot wrap around when end is longer;
// for example, s "a.txt" with end "Data/a.txt" gives false without calling compare.
bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Only the low 24 bits of each pixel are compared, so whatever the top byte holds, the canvas
// counts as white when every colour is 0xFFFFFF; the tests use this to show that a pass drew
// nothing.
bool IsAllWhite(const CBitmap& canvas)
{
    const std::uint32_t* p = canvas.Pixels();
    for (int i = 0; i < canvas.Width() * canvas.Height(); ++i)
        if ((p[i] & 0xFFFFFF) != 0xFFFFFF)
            return false;
    return true;
}

// Lists the file number of each question slot in order, so that two draws can be compared as whole
// vectors.
std::vector<int> FileNumbers(const CQuestionView& view)
{
    std::vector<int> numbers;
    for (int i = 0; i < view.GetQuestionCount(); ++i)
        numbers.push_back(view.GetFileNo(i));
    return numbers;
}

// A player with the whole pool and three backdrops of their own colours.
struct CFlowFixture : ::testing::Test {
    CHeadlessPlayer player;

    // The three pictures get different colours so that a change of backdrop can be seen.
    void SetUp() override
    {
        player.WriteQuestionPool();
        player.WritePicture(1, RGB(200, 180, 160));
        player.WritePicture(2, RGB(150, 200, 150));
        player.WritePicture(3, RGB(150, 160, 210));
    }
    // The options must be written before the first pass so that the view starts with this count.
    // The title's button must have been drawn before ClickStart can hit it. The last pass draws
    // the first question so that the caller's ClickChoice finds its choices.
    void Start(int count)
    {
        player.WriteOptions(count);
        player.Pass();
        player.ClickStart();
        ASSERT_EQ(player.View().GetState(), STATE_ASKING);
        player.Pass();
    }
    // Answers the question on screen by mouse and clicks its button.
    void AnswerAndGoOn(int choice = 0)
    {
        player.ClickChoice(choice);
        player.ClickButton();
        player.Pass();
    }
};

TEST_F(CFlowFixture, WholeTestByMouseProducesTheReportsAndReturnsToTheTitle)
{
    // The arguments are the count, the text report, the HTML report and printing, in the order the
    // option test below reads them back: three questions, both reports, no printing.
    player.WriteOptions(3, 1, 1, 0);
    player.PlayWholeTestByMouse(1);
    CQuestionView& view = player.View();
    ASSERT_EQ(view.GetState(), STATE_FINISHED);
    EXPECT_EQ(view.GetCurrent(), 2) << "the last question stays current";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.GetQuestion(i).m_nAnswer, 1) << i;
    EXPECT_TRUE(player.Launches().targets.empty()) << "the reports wait for the next pass";

    // This pass writes and opens both reports, then goes back to the title.
    const CBitmap& canvas = player.Pass();
    EXPECT_TRUE(IsAllWhite(canvas)) << "the report pass draws nothing";
    EXPECT_EQ(view.GetState(), STATE_TITLE);
    // Two targets, because both report options were set to 1.
    ASSERT_EQ(player.Launches().targets.size(), 2u);
    EXPECT_TRUE(EndsWith(player.Launches().targets[0], GamePath("Data/temp.txt")))
        << "the text report comes first";
    EXPECT_TRUE(EndsWith(player.Launches().targets[1], GamePath("Data/temp.html")));
    EXPECT_TRUE(std::filesystem::exists("Data/temp.txt"));
    EXPECT_TRUE(player.View().GetButton().HasKeyFocus()) << "the title's Start has the focus again";
    EXPECT_TRUE(player.Messages().messages.empty());
}

TEST_F(CFlowFixture, OneQuestionTestFinishesAfterOneAnswer)
{
    Start(1);
    player.ClickChoice(2);
    // (460, 370) lies on the question's button, which appears once the only question has an
    // answer.
    EXPECT_EQ(player.Pixel(460, 370), RGB(0, 255, 255)) << "結果を表示する on its cyan face";
    player.ClickButton();
    EXPECT_EQ(player.View().GetState(), STATE_FINISHED);
    player.Pass();
    EXPECT_EQ(player.View().GetState(), STATE_TITLE);
    // Given only a count, WriteOptions leaves one report to be opened.
    EXPECT_EQ(player.Launches().targets.size(), 1u);
}

TEST_F(CFlowFixture, TwentyFiveQuestionsHaveDistinctNumbersFromThePool)
{
    Start(25);
    const std::vector<int> numbers = FileNumbers(player.View());
    ASSERT_EQ(numbers.size(), 25u);
    // The set drops duplicates, so a size of 25 means that no file number was drawn twice.
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 25u);
    for (int i = 0; i < 25; ++i) {
        EXPECT_GE(numbers[i], 1);
        EXPECT_LE(numbers[i], 155);
        // Matching each title to its own number shows that the slots and the files were not
        // shifted against each other.
        EXPECT_EQ(player.View().GetQuestion(i).m_strTitle, ToSjis("質問" + std::to_string(numbers[i])))
            << "slot " << i << " holds its own file";
    }
    // With 25 questions, the progress frame's right edge is at x 602 and no further.
    EXPECT_EQ(player.Pixel(602, 10), RGB(0, 101, 0)) << "the progress frame reaches x 602";
    EXPECT_NE(player.Pixel(603, 10), RGB(0, 101, 0));
}

// Question indices 0 and 1 are answered with 0 and 1, and index 2 with 2. Going back lands on
// index 1 and clears the answers of 1 and 2, while index 0 keeps 0.
TEST_F(CFlowFixture, BackOnQuestionThreeShowsQuestionTwoUnanswered)
{
    Start(5);
    AnswerAndGoOn(0);
    AnswerAndGoOn(1);
    player.ClickChoice(2);
    CQuestionView& view = player.View();
    ASSERT_EQ(view.GetCurrent(), 2);
    view.BackOneQuestion();
    EXPECT_EQ(view.GetCurrent(), 1);
    EXPECT_EQ(view.GetQuestion(0).m_nAnswer, 0);
    EXPECT_EQ(view.GetQuestion(1).m_nAnswer, -1);
    EXPECT_EQ(view.GetQuestion(2).m_nAnswer, -1);
    player.Pass();
    // The button is drawn only on an answered question, so the spot stays white.
    EXPECT_EQ(player.Pixel(460, 370), RGB(255, 255, 255)) << "no button on the unanswered question";
}

// On index 0 there is nothing to go back to, so the current question and its answer 1 stay as they
// were.
TEST_F(CFlowFixture, BackOnQuestionOneDoesNothing)
{
    Start(5);
    player.ClickChoice(1);
    player.View().BackOneQuestion();
    EXPECT_EQ(player.View().GetCurrent(), 0);
    EXPECT_EQ(player.View().GetQuestion(0).m_nAnswer, 1);
}

TEST_F(CFlowFixture, RestartSameQuestionsReadsNoFile)
{
    Start(4);
    const int backdrop = player.View().GetBackdrop();
    const std::vector<int> numbers = FileNumbers(player.View());
    const CString firstTitle = player.View().GetQuestion(0).m_strTitle;
    // With every question file gone, any read during the restart would fail and show a message.
    player.RemoveAllQuestions();
    AnswerAndGoOn(1);
    player.ClickChoice(2);
    // The restart comes while question 1 holds an answer, to show that every answer is cleared.
    player.View().RestartSameQuestions();
    CQuestionView& view = player.View();
    EXPECT_EQ(view.GetState(), STATE_ASKING);
    EXPECT_EQ(view.GetCurrent(), 0);
    EXPECT_EQ(FileNumbers(view), numbers);
    EXPECT_EQ(view.GetQuestion(0).m_strTitle, firstTitle);
    EXPECT_EQ(view.GetBackdrop(), backdrop);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view.GetQuestion(i).m_nAnswer, -1) << i;
    EXPECT_TRUE(player.Messages().messages.empty()) << "no file was read";
}

// The draw follows the clock. With the clock held at 1234, each restart repeats the first ten
// numbers and the backdrop; moving the clock to 987654 gives another draw.
TEST_F(CFlowFixture, RestartOtherQuestionsWithinOneSecondDrawsTheSameQuestions)
{
    player.SetClock(1234);
    Start(10);
    const std::vector<int> first = FileNumbers(player.View());
    const int backdrop = player.View().GetBackdrop();
    AnswerAndGoOn(0);
    player.View().RestartOtherQuestions();
    EXPECT_EQ(FileNumbers(player.View()), first);
    player.View().RestartOtherQuestions();
    EXPECT_EQ(FileNumbers(player.View()), first);
    EXPECT_EQ(player.View().GetCurrent(), 0);
    // A restart also clears the answer given before it and returns to index 0.
    EXPECT_EQ(player.View().GetQuestion(0).m_nAnswer, -1);
    EXPECT_EQ(player.View().GetBackdrop(), backdrop);

    player.SetClock(987654);
    player.View().RestartOtherQuestions();
    EXPECT_NE(FileNumbers(player.View()), first) << "another second draws other questions";
}

// At the title, all three commands leave the state as it is, and no question numbers are drawn.
TEST_F(CFlowFixture, CommandsOutsideAQuestionDoNothing)
{
    CQuestionView& view = player.View();
    player.Pass();
    view.BackOneQuestion();
    view.RestartSameQuestions();
    view.RestartOtherQuestions();
    EXPECT_EQ(view.GetState(), STATE_TITLE);
    EXPECT_EQ(view.GetFileNo(0), 0) << "nothing was drawn";

    // Once the last answer's button is clicked the test is finished until the next pass.
    player.Quit();
    // One question, so the single ClickButton below finishes the test.
    player.WriteOptions(1);
    player.Pass();
    player.ClickStart();
    player.Pass();
    player.ClickChoice(0);
    player.ClickButton();
    CQuestionView& finished = player.View();
    ASSERT_EQ(finished.GetState(), STATE_FINISHED);
    finished.BackOneQuestion();
    finished.RestartSameQuestions();
    finished.RestartOtherQuestions();
    // Going back and both restarts are ignored once finished, and the answer 0 stays.
    EXPECT_EQ(finished.GetState(), STATE_FINISHED);
    EXPECT_EQ(finished.GetQuestion(0).m_nAnswer, 0);
    // Going back to the title is the one command here that leaves the finished state.
    finished.ResetToTitle();
    EXPECT_EQ(finished.GetState(), STATE_TITLE);
}

TEST_F(CFlowFixture, PassesNestedInAReportDrawNothingAndStartNothing)
{
    // Both reports are on, so the launch callback runs twice.
    player.WriteOptions(2, 1, 1, 0);
    std::vector<int> nestedStates;
    std::vector<bool> nestedWhite;
    // This runs inside each launch, so the screen is drawn while the report step is still under
    // way, as the timer would during a report's modal loop.
    player.Launches().onOpen = [&] {
        // The modal loop of a report keeps the timer running.
        CBitmap canvas(640, 480);
        CCanvasDC dc(&canvas);
        player.View().DrawScreen(&dc);
        nestedStates.push_back(player.View().GetState());
        nestedWhite.push_back(IsAllWhite(canvas));
    };
    player.PlayWholeTestByMouse(0);
    player.Pass();
    // Two targets means that the nested draws started no further report.
    EXPECT_EQ(player.Launches().targets.size(), 2u) << "each report starts once";
    EXPECT_EQ(nestedStates, (std::vector<int> { STATE_REPORTING, STATE_REPORTING }));
    EXPECT_EQ(nestedWhite, (std::vector<bool> { true, true }));
    EXPECT_EQ(player.View().GetState(), STATE_TITLE);
}

TEST_F(CFlowFixture, UndeletableEarlierReportEndsTheStepUntilReturnToTitle)
{
    player.WriteOptions(2, 1, 1, 0);
    // A non-empty folder under the text report's name cannot be replaced by a file, so the report
    // step fails at its first file.
    std::filesystem::create_directories("Data/temp.txt/blocked");
    std::vector<int> statesDuringMessage;
    player.Messages().onShow = [&] {
        CBitmap canvas(640, 480);
        CCanvasDC dc(&canvas);
        player.View().DrawScreen(&dc);
        statesDuringMessage.push_back(player.View().GetState());
    };
    player.PlayWholeTestByMouse(0);
    player.Pass();

    ASSERT_EQ(player.Messages().messages.size(), 1u);
    const CRecordedMessage& message = player.Messages().messages[0];
    EXPECT_EQ(message.icon, MessageIcon::Error);
    // The message starts with the report's path and ": ", and the next line checks that a cause
    // follows.
    EXPECT_EQ(message.textSjis.rfind(GamePath("Data/temp.txt") + ": ", 0), 0u) << ToUtf8(message.textSjis);
    EXPECT_GT(message.textSjis.size(), std::string("Data/temp.txt: ").size()) << "a cause follows";
    EXPECT_EQ(statesDuringMessage, (std::vector<int> { STATE_REPORTING }));
    EXPECT_TRUE(player.Launches().targets.empty()) << "the HTML report does not run";
    EXPECT_EQ(player.View().GetState(), STATE_REPORTING);

    EXPECT_TRUE(IsAllWhite(player.Pass())) << "later passes draw nothing";
    EXPECT_EQ(player.Messages().messages.size(), 1u) << "and start nothing";
    player.View().BackOneQuestion();
    player.View().RestartSameQuestions();
    player.View().RestartOtherQuestions();
    // Enter is ignored as well while the failed report step is current.
    player.View().OnKeyDown(VK_RETURN);
    EXPECT_EQ(player.View().GetState(), STATE_REPORTING) << "only the return to the title leaves";
    player.View().ResetToTitle();
    player.Pass();
    EXPECT_EQ(player.View().GetState(), STATE_TITLE);
    // (255, 240, 245) at the button's spot is the title's button.
    EXPECT_EQ(player.Pixel(460, 370), RGB(255, 240, 245)) << "the title is back";
}

TEST_F(CFlowFixture, ClickingOnAfterTheFifthQuestionChangesTheBackdrop)
{
    Start(10);
    CQuestionView& view = player.View();
    for (int i = 0; i < 3; ++i)
        AnswerAndGoOn();
    const int before = view.GetBackdrop();
    AnswerAndGoOn(); // leaves question 4
    EXPECT_EQ(view.GetCurrent(), 4);
    EXPECT_EQ(view.GetBackdrop(), before) << "question 4 keeps the backdrop";
    // The answer on index 4 moves to index 5, and only this step changes the backdrop to another
    // of pictures 1 to 3.
    AnswerAndGoOn(); // leaves question 5
    EXPECT_EQ(view.GetCurrent(), 5);
    EXPECT_NE(view.GetBackdrop(), before);
    EXPECT_GE(view.GetBackdrop(), 1);
    EXPECT_LE(view.GetBackdrop(), 3);
}

TEST_F(CFlowFixture, NewQuestionCountTakesEffectAtTheNextStart)
{
    Start(3);
    // The count reads back as 5 at once, but the questions already drawn stay as they are until
    // the next start.
    player.View().SetOptions(5, 1, 0, 0);
    EXPECT_EQ(player.View().GetQuestionCount(), 5);
    player.View().ResetToTitle();
    player.Pass();
    player.ClickStart();
    // Index 4 exists only in a draw of at least five questions, so a file number of 1 or more
    // shows that the new count was used.
    EXPECT_GE(player.View().GetFileNo(4), 1);
}

// Any folder that holds Data/question is a game folder, so a run that wrote no report there leaves
// the files of those names alone at exit; a run that wrote them takes them away.
TEST_F(CFlowFixture, AtExitOnlyTheReportsThisRunWroteAreDeleted)
{
    const std::string text = GamePath("Data/temp.txt");
    const std::string html = GamePath("Data/temp.html");
    // Files that already exist under the report names are not this run's reports.
    for (const std::string& path : { text, html })
        std::ofstream(path) << "someone's own file";
    // One question with only the text report, so the HTML file at this path is never replaced.
    player.WriteOptions(1, 1, 0, 0);
    player.Pass();
    player.Quit();
    EXPECT_TRUE(std::filesystem::exists(text)) << "a run that wrote nothing";
    EXPECT_TRUE(std::filesystem::exists(html)) << "a run that wrote nothing";

    player.PlayWholeTestByMouse(0);
    player.Pass();
    ASSERT_EQ(player.View().GetState(), STATE_TITLE);
    player.Quit();
    EXPECT_FALSE(std::filesystem::exists(text)) << "the text report this run wrote";
    EXPECT_TRUE(std::filesystem::exists(html)) << "no HTML report was written this time";
}

TEST_F(CFlowFixture, OptionsAreReadAtConstructionAndWrittenOnRequest)
{
    // Written before the first View(), so the view reads these values when it is built.
    player.WriteOptions(7, 0, 1, 1);
    CQuestionView& view = player.View();
    EXPECT_EQ(view.GetQuestionCount(), 7);
    EXPECT_EQ(view.GetShowText(), 0);
    EXPECT_EQ(view.GetShowHtml(), 1);
    EXPECT_EQ(view.GetPrint(), 1);
    view.SetOptions(12, 1, 0, 0);
    view.WriteOptions();
    // After Quit, View() shows the values read back from the written file.
    player.Quit();
    EXPECT_EQ(player.View().GetQuestionCount(), 12);
    EXPECT_EQ(player.View().GetShowText(), 1);
    EXPECT_EQ(player.View().GetShowHtml(), 0);
}

TEST_F(CFlowFixture, FailedOptionWriteKeepsTheNewOptionsInMemory)
{
    CQuestionView& view = player.View();
    // With the folder that holds the option file removed, the write has nowhere to go.
    std::filesystem::remove_all("Data/question");
    view.SetOptions(4, 0, 1, 0);
    view.WriteOptions();
    EXPECT_EQ(player.Messages().messages.size(), 1u) << "the failure is shown";
    EXPECT_EQ(view.GetQuestionCount(), 4);
    EXPECT_EQ(view.GetShowHtml(), 1);
}

} // namespace
