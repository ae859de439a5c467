/*
 * Loads broken content through a headless player and checks that the quiz view copes. The content
 * covers missing question files, a question with no choices, more than seven choices and assorted
 * malformed bytes. Each test writes files, starts a test by mouse and then drives clicks, keys and
 * view commands. Afterwards it checks the answer and choice-slot rules in ExpectConsistent and the
 * state reached. It also checks the recorded messages: one per missing file, and none for files
 * that exist but are malformed.
 */
#include "platform/Path.h"
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the same bytes to every file from 1 to kPoolSize, so whichever files the draw picks, all
// of them hold this content.
void WritePoolBytes(CHeadlessPlayer& player, const std::string& bytes)
{
    for (int n = 1; n <= CQuestionView::kPoolSize; ++n)
        player.WriteQuestionBytes(n, bytes);
}

// Sets the test length, then clicks Start with a pass before and after. Callers expect
// STATE_ASKING after this.
void StartByMouse(CHeadlessPlayer& player, int count)
{
    player.WriteOptions(count);
    player.Pass();
    player.ClickStart();
    player.Pass();
}

// What must hold on any content: answers are -1 or a drawn choice, and slots without a choice
// cannot be hit.
void ExpectConsistent(const CQuestionView& view, const char* why)
{
    // A question has at most seven choices, 0 to 6. An answer is -1 (unanswered) or one of the
    // question's choices. When m_nLastChoice is -1, only -1 passes.
    for (int i = 0; i < view.GetQuestionCount(); ++i) {
        const CQuestion& q = view.GetQuestion(i);
        EXPECT_LE(q.m_nLastChoice, 6) << why;
        EXPECT_GE(q.m_nAnswer, -1) << why;
        EXPECT_LE(q.m_nAnswer, q.m_nLastChoice) << why << " question " << i;
    }
    // While asking, every slot past the current question's last choice must report the rect (-1,
    // -1, -1, -1). For example, with a last choice of 2, slots 3 to 6 do.
    if (view.GetState() == STATE_ASKING) {
        const int last = view.GetQuestion(view.GetCurrent()).m_nLastChoice;
        for (int i = last + 1; i < 7; ++i)
            EXPECT_EQ(view.GetChoiceRect(i), (RECT { -1, -1, -1, -1 })) << why << " slot " << i;
    }
}

// No question files are written here, so each drawn file is missing.
TEST(BadContent, MissingQuestionFileIsReportedOnceAndTheTestGoesOn)
{
    CHeadlessPlayer player;
    // A fixed clock makes the draw repeatable.
    player.SetClock(42);
    StartByMouse(player, 1);
    CQuestionView& view = player.View();
    ASSERT_EQ(view.GetState(), STATE_ASKING);
    // A one-question test misses one file and so gets exactly one message.
    ASSERT_EQ(player.Messages().messages.size(), 1u);
    const CRecordedMessage& message = player.Messages().messages[0];
    // The message is the file's NumberedPath, then ": ", then a fixed text in code page 932.
    EXPECT_EQ(message.textSjis,
        NumberedPath(GamePath("Data/question"), view.GetFileNo(0), "txt") + ": "
            + ToSjis("ファイルが見つかりません"));
    EXPECT_EQ(message.icon, MessageIcon::Error);
    // The first test after start-up has an empty question with one empty choice.
    EXPECT_EQ(view.GetQuestion(0).m_nLastChoice, 0);
    // Answering the single empty choice and pressing the button ends the one-question test. No
    // second message may appear on the way back to the title.
    player.ClickChoice(0);
    EXPECT_EQ(view.GetQuestion(0).m_nAnswer, 0);
    player.ClickButton();
    player.Pass();
    EXPECT_EQ(view.GetState(), STATE_TITLE) << "the test finished and reported";
    EXPECT_EQ(player.Messages().messages.size(), 1u);
}

// The same clock and count as the later start make ChooseQuestions here draw the same files. This
// lets the test remove the fourth of them in advance.
TEST(BadContent, OnlyTheMissingFilesAreReported)
{
    CHeadlessPlayer player;
    player.WriteQuestionPool();
    player.SetClock(7);
    player.WriteOptions(5);
    player.View().ChooseQuestions(); // learn the draw of this second
    const int missing = player.View().GetFileNo(3);
    player.RemoveQuestion(missing);
    // Drops any messages from the probe draw, so only the real start is counted.
    player.Messages().messages.clear();
    StartByMouse(player, 5);
    // Only the removed file is missing, so exactly one message names it.
    ASSERT_EQ(player.Messages().messages.size(), 1u);
    EXPECT_EQ(player.Messages().messages[0].textSjis,
        NumberedPath(GamePath("Data/question"), missing, "txt") + ": " + ToSjis("ファイルが見つかりません"));
}

TEST(BadContent, QuestionWithoutChoicesIsLeftThroughTheCommands)
{
    CHeadlessPlayer player;
    // A title line, a line holding only a backslash, then question text with no choices after it.
    // The expected m_nLastChoice of -1 means "no choice".
    WritePoolBytes(player, ToSjis("題\r\n\\\r\n選べない質問\r\n"));
    StartByMouse(player, 2);
    CQuestionView& view = player.View();
    ASSERT_EQ(view.GetQuestion(0).m_nLastChoice, -1);
    // Clicks down a column at x 300, from y 200 to y 410. None of them may hit a choice that does
    // not exist.
    for (int y = 200; y < 420; y += 10)
        player.Click(300, y);
    const unsigned keys[] = { VK_DOWN, VK_RETURN, VK_UP, VK_UP, VK_SPACE, VK_DOWN, VK_RETURN };
    for (unsigned key : keys)
        player.Key(key);
    EXPECT_EQ(view.GetQuestion(0).m_nAnswer, -1);
    EXPECT_EQ(view.GetCurrent(), 0);
    // The point lies inside where the Start-size button is drawn in the CYButton tests. It stays
    // white because, with no answer, no button is drawn.
    EXPECT_EQ(player.Pixel(460, 370), RGB(255, 255, 255)) << "no button without an answer";
    ExpectConsistent(view, "no choices");

    // The view's commands run one after another on choice-less content. The view must still be
    // asking afterwards, and ResetToTitle must still work.
    view.RestartSameQuestions();
    view.RestartOtherQuestions();
    view.BackOneQuestion();
    player.Pass();
    EXPECT_EQ(view.GetState(), STATE_ASKING);
    view.ResetToTitle();
    player.Pass();
    EXPECT_EQ(view.GetState(), STATE_TITLE);
}

TEST(BadContent, SeventhChoiceGetsAHeartOfItsOwn)
{
    CHeadlessPlayer player;
    CFixtureQuestion q;
    q.title = "七つの選択肢";
    q.question = "どれ？";
    // Nine choices are written, two more than the seven slots.
    for (int c = 1; c <= 9; ++c)
        q.choices.push_back("選択肢" + std::to_string(c));
    for (int n = 1; n <= CQuestionView::kPoolSize; ++n)
        player.WriteQuestion(n, q);
    StartByMouse(player, 2);
    CQuestionView& view = player.View();
    ASSERT_EQ(view.GetQuestion(0).m_nLastChoice, 6) << "the first seven choices are kept";
    // Slot 6 is the last slot kept and is the one past the usual six.
    player.ClickChoice(6);
    ASSERT_EQ(view.GetQuestion(0).m_nAnswer, 6);
    // The pixel at (207, 16) is checked as the centre of the first question's heart. Answering
    // with choice 6 must colour it, neither white nor black.
    const COLORREF centre = player.Pixel(200 + 7, 8 + 8);
    EXPECT_NE(centre, RGB(255, 255, 255)) << "not the white heart of an unanswered question";
    EXPECT_NE(centre, RGB(0, 0, 0));
    ExpectConsistent(view, "nine choices");
}

TEST(BadContent, NothingCrashesOnMalformedFiles)
{
    // Byte i is (37 * i + 11) & 0xFF, so i 0 gives 11, i 1 gives 48 and i 7 gives 14. Since 37 is
    // odd, each run of 256 bytes holds every byte value once, and 2048 bytes hold each value eight
    // times.
    std::string junk;
    for (int i = 0; i < 2048; ++i)
        junk += static_cast<char>((i * 37 + 11) & 0xFF);
    // One title, a terminator line, a question, then nine choice lines c0 to c8.
    std::string nine = "t\r\n\\\r\nq\r\n";
    for (int i = 0; i < 9; ++i)
        nine += "c" + std::to_string(i) + "\r\n";
    // 200000 bytes with no break, used as a title.
    std::string hugeTitle(200000, 'A');
    struct Case {
        const char* why;
        std::string bytes;
    } cases[] = {
        { "empty file", "" },
        { "binary junk", junk },
        { "nine choice lines", nine },
        { "only terminators", "\\\r\n\\\r\n\\\r\n\\\r\n\\\r\n\\\r\n" },
        { "a lone lead byte at the end", "\x82\r\n\\\r\n\x82" },
        { "end-of-file mark inside", "title\r\n\\\r\nq\x1A\r\n\\\r\nc\r\n" },
        { "huge title of one word", hugeTitle + "\r\n\\\r\nq\r\n\\\r\nc1\r\nc2\r\n" },
        { "backslash and blank is text", "\\ \r\n\\\r\n\\ \r\n\\\r\n\\ \r\n" },
    };
    // Each case gets a fresh player, so messages and state from one case cannot reach the next.
    for (const Case& c : cases) {
        CHeadlessPlayer player;
        WritePoolBytes(player, c.bytes);
        StartByMouse(player, 3);
        CQuestionView& view = player.View();
        ASSERT_EQ(view.GetState(), STATE_ASKING) << c.why;
        // Up to four rounds of clicks down the screen and keys. The loop ends early once the test
        // has left STATE_ASKING.
        for (int step = 0; step < 4 && view.GetState() == STATE_ASKING; ++step) {
            for (int y = 0; y < 480; y += 24)
                player.Click(300, y);
            player.Key(VK_DOWN);
            player.Key(VK_RETURN);
            player.Key(VK_UP);
            player.Key(VK_RETURN);
            ExpectConsistent(view, c.why);
            // Going back in the second round also exercises BackOneQuestion on bad content.
            if (step == 1)
                view.BackOneQuestion();
        }
        player.Passes(2);
        view.ResetToTitle();
        player.Pass();
        EXPECT_EQ(view.GetState(), STATE_TITLE) << c.why;
        // Malformed files still exist, so they must produce no message. Only missing files are
        // reported.
        EXPECT_TRUE(player.Messages().messages.empty()) << c.why;
    }
}

} // namespace
