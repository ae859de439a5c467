/*
 * Plays the quiz view by keys through a headless player over a pool of three questions and three
 * backdrops, checking the highlight, the button's focus and the answers after each key. Down and
 * Up move a highlight over the choices and wrap at both ends; on an answered question, the button
 * is one more stop after the last choice. Enter or Space chooses the highlighted choice or clicks
 * the focused button. StartByKey presses Enter on the title's drawn button, which leaves the focus
 * on the question's button, while StartByMouse clicks and passes once more.
 */
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

namespace {

struct CKeyboardFixture : ::testing::Test {
    CHeadlessPlayer player;

    void SetUp() override
    {
        player.WriteQuestionPool(3);
        for (int i = 1; i <= 3; ++i)
            player.WritePicture(i, RGB(50 * i, 60, 70));
    }
    // The one pass draws the title's button so that the Enter has something to press.
    void StartByKey(int count)
    {
        player.WriteOptions(count);
        player.Pass();
        player.Key(VK_RETURN);
        ASSERT_EQ(player.View().GetState(), STATE_ASKING);
    }
    void StartByMouse(int count)
    {
        player.WriteOptions(count);
        player.Pass();
        player.ClickStart();
        ASSERT_EQ(player.View().GetState(), STATE_ASKING);
        player.Pass();
    }
    // Down to the first choice, Enter to choose it, Up to the button, Enter to go on.
    void AnswerFirstAndGoOnByKeys()
    {
        player.Key(VK_DOWN);
        player.Key(VK_RETURN);
        // On an answered question the button is stop 3 after choices 0 to 2, so Up from choice 0
        // wraps onto it.
        player.Key(VK_UP);
        player.Key(VK_RETURN);
    }
    CQuestionView& View() { return player.View(); }
};

TEST_F(CKeyboardFixture, WholeTestByKeyboardAlone)
{
    StartByKey(3);
    EXPECT_TRUE(View().GetButton().HasKeyFocus()) << "a keyboard start leaves the focus on the button";
    for (int i = 0; i < 2; ++i) {
        AnswerFirstAndGoOnByKeys();
        EXPECT_EQ(View().GetCurrent(), i + 1);
        EXPECT_EQ(View().GetHighlight(), -1);
        EXPECT_FALSE(View().GetButton().HasKeyFocus());
    }
    player.Key(VK_DOWN);
    // Space chooses the highlighted choice just as Enter does.
    player.Key(VK_SPACE);
    player.Key(VK_UP);
    // Sent straight to the view, so the state can be read before the pass at the end turns the
    // finished test into reports.
    View().OnKeyDown(VK_SPACE);
    EXPECT_EQ(View().GetState(), STATE_FINISHED);
    EXPECT_TRUE(View().GetButton().HasKeyFocus()) << "the last question keeps the focus";
    View().OnKeyDown(VK_RETURN); // keys do nothing once finished
    EXPECT_EQ(View().GetState(), STATE_FINISHED);
    player.Pass();
    EXPECT_EQ(View().GetState(), STATE_TITLE);
    EXPECT_EQ(player.Launches().targets.size(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(View().GetQuestion(i).m_nAnswer, 0);
}

// Enter before any pass is ignored. Escape after a pass uses up the button's click, so Enter is
// ignored as well, and only after another pass does Space start.
TEST_F(CKeyboardFixture, TitleStartsOnlyWithEnterOrSpaceOnADrawnButton)
{
    View().OnKeyDown(VK_RETURN);
    EXPECT_EQ(View().GetState(), STATE_TITLE) << "the button has not been drawn yet";
    player.Pass();
    View().OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(View().GetState(), STATE_TITLE);
    View().OnKeyDown(VK_RETURN);
    EXPECT_EQ(View().GetState(), STATE_TITLE) << "the other key used up the button's click";
    player.Pass();
    View().OnKeyDown(VK_SPACE);
    EXPECT_EQ(View().GetState(), STATE_ASKING);
}

TEST_F(CKeyboardFixture, UpWithoutHighlightOnAnAnsweredQuestionFocusesTheButton)
{
    StartByMouse(5);
    player.ClickChoice(1);
    player.MoveTo(5, 470); // off every choice
    ASSERT_EQ(View().GetHighlight(), -1);
    player.Key(VK_UP);
    // With three choices, index 3 is the button's stop after the last choice.
    EXPECT_EQ(View().GetHighlight(), 3) << "after the last choice";
    EXPECT_TRUE(View().GetButton().HasKeyFocus());
    // (453, 363) lies on the focus mark around the button.
    EXPECT_EQ(player.Pixel(453, 363), RGB(135, 120, 125)) << "focus mark drawn";
    player.Key(VK_DOWN);
    EXPECT_EQ(View().GetHighlight(), 0) << "Down wraps to the first choice";
    EXPECT_FALSE(View().GetButton().HasKeyFocus());
}

// Each step gives a key and the highlight expected after it; on this unanswered question the
// button is no stop, so the wrap runs over 0 to 2 only.
TEST_F(CKeyboardFixture, UpAndDownMoveOverTheChoicesOfAnUnansweredQuestion)
{
    StartByKey(5);
    struct Step {
        unsigned key;
        int highlight;
    } steps[] = {
        { VK_DOWN, 0 },
        { VK_DOWN, 1 },
        { VK_DOWN, 2 },
        { VK_DOWN, 0 }, // wraps
        { VK_UP, 2 }, // wraps back
        { VK_UP, 1 },
    };
    for (const Step& s : steps) {
        player.Key(s.key);
        EXPECT_EQ(View().GetHighlight(), s.highlight);
    }
    EXPECT_EQ(View().GetQuestion(0).m_nAnswer, -1);
}

TEST_F(CKeyboardFixture, EnterAfterGoingBackChoosesTheHighlightedChoice)
{
    StartByKey(5);
    AnswerFirstAndGoOnByKeys();
    player.Key(VK_DOWN);
    player.Key(VK_RETURN);
    player.Key(VK_UP);
    ASSERT_TRUE(View().GetButton().HasKeyFocus());
    View().BackOneQuestion();
    player.Pass();
    ASSERT_TRUE(View().GetButton().HasKeyFocus()) << "going back leaves the focus";
    player.MoveTo(300, View().GetChoiceRect(1).top + 3);
    ASSERT_EQ(View().GetHighlight(), 1);
    // Both a highlight and the button's focus are present here. Enter chooses highlighted choice 1
    // and stays on index 0 instead of clicking on to the next question.
    player.Key(VK_RETURN);
    EXPECT_EQ(View().GetCurrent(), 0) << "the unanswered question is not skipped";
    EXPECT_EQ(View().GetQuestion(0).m_nAnswer, 1);
}

TEST_F(CKeyboardFixture, EnterWithNoHighlightAndNoFocusDoesNothing)
{
    StartByKey(5);
    player.Key(VK_DOWN);
    player.MoveTo(5, 470);
    ASSERT_EQ(View().GetHighlight(), -1);
    ASSERT_FALSE(View().GetButton().HasKeyFocus());
    // With no highlight and no focus, Enter has nothing to act on.
    player.Key(VK_RETURN);
    EXPECT_EQ(View().GetQuestion(0).m_nAnswer, -1);
    EXPECT_EQ(View().GetCurrent(), 0);
}

// With the focus left on the button by a keyboard start, any key uses up the button's click, so the
// Up that follows cannot give the focus back until the next pass has drawn the button.
TEST_F(CKeyboardFixture, AnyKeyOnTheFocusedButtonUsesUpItsClick)
{
    StartByKey(5);
    player.ClickChoice(1);
    player.MoveTo(5, 470);
    ASSERT_TRUE(View().GetButton().HasKeyFocus());
    View().OnKeyDown(VK_UP);
    EXPECT_EQ(View().GetHighlight(), 3);
    EXPECT_FALSE(View().GetButton().HasKeyFocus());
    EXPECT_FALSE(View().GetButton().IsEnabled());
}

TEST_F(CKeyboardFixture, OtherKeysClearTheHighlightAndTheFocus)
{
    StartByKey(5);
    // Escape, a letter and Left are each none of Up, Down, Enter or Space.
    const unsigned others[] = { VK_ESCAPE, 'A', 0x25 /* left */ };
    for (unsigned key : others) {
        player.Key(VK_DOWN);
        player.Key(VK_RETURN);
        player.Key(VK_UP);
        ASSERT_TRUE(View().GetButton().HasKeyFocus());
        player.Key(key);
        EXPECT_EQ(View().GetHighlight(), -1) << key;
        EXPECT_FALSE(View().GetButton().HasKeyFocus()) << key;
        EXPECT_EQ(View().GetCurrent(), 0) << key;
    }
}

// Six answers by keys end on index 6 with the starting backdrop, unlike the mouse clicks in the
// flow test, which change it after the fifth question.
TEST_F(CKeyboardFixture, AdvancingByKeyAfterTheFifthQuestionKeepsTheBackdrop)
{
    StartByKey(10);
    const int backdrop = View().GetBackdrop();
    for (int i = 0; i < 6; ++i)
        AnswerFirstAndGoOnByKeys();
    EXPECT_EQ(View().GetCurrent(), 6);
    EXPECT_EQ(View().GetBackdrop(), backdrop);
}

} // namespace
