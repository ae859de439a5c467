#include "app/CPendingPress.h"
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two questions a test; the first choice of question n is named "選択肢n-1" where `sameNames` is
// false, so a reader's view of one question names it differently from the next one's.
struct CPendingPressFixture : ::testing::Test {
    CHeadlessPlayer player;
    CPendingPress press;

    void WritePool(bool sameNames)
    {
        for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
            CFixtureQuestion q;
            q.title = "質問" + std::to_string(n);
            q.question = "どれを選びますか。";
            const std::string prefix = sameNames ? "選択肢" : "選択肢" + std::to_string(n) + "-";
            for (int c = 1; c <= 3; ++c)
                q.choices.push_back(prefix + std::to_string(c));
            player.WriteQuestion(n, q);
        }
        player.WriteOptions(2, 0, 0, 0);
        player.Pass();
    }
    CAccessibleScreen Shown() { return CAccessibleScreen::Capture(player.View()); }
    // The first question, answered, with its button shown and holding the keys.
    void AnswerFirstQuestion()
    {
        player.Key(VK_RETURN);
        player.Key(VK_DOWN);
        player.Key(VK_RETURN);
        for (int i = 0; i < 3; ++i)
            player.View().OnKeyDown(VK_DOWN);
        player.Pass();
        ASSERT_NE(player.View().GetQuestion(0).m_nAnswer, -1);
        ASSERT_TRUE(player.View().GetButton().HasKeyFocus());
    }
};

TEST_F(CPendingPressFixture, AnItemOnTheScreenAsShownIsClickedAtItsClickPoint)
{
    WritePool(true);
    const CAccessibleScreen title = Shown();
    ASSERT_TRUE(press.Request(title, kSlotStartButton));
    EXPECT_TRUE(press.IsPending());

    const std::optional<POINT> at = press.Take(player.View());
    ASSERT_TRUE(at.has_value());
    const POINT expected = ClickPointOf(*title.Find(kSlotStartButton));
    EXPECT_EQ(at->x, expected.x);
    EXPECT_EQ(at->y, expected.y);
    EXPECT_FALSE(press.IsPending()) << "a press clicks once";
    EXPECT_FALSE(press.Take(player.View()).has_value());
}

TEST_F(CPendingPressFixture, ItemsThatTakeNoClickAreRefusedAtOnce)
{
    WritePool(true);
    player.Key(VK_RETURN);
    const CAccessibleScreen question = Shown();
    ASSERT_EQ(question.screen, EScreen::Question);
    struct {
        int slot;
        const char* why;
    } const cases[] = {
        { kSlotQuestionButton, "the button is hidden before an answer" },
        { kSlotHeading, "a text is not pressable" },
        { kSlotStartButton, "the title's button is not on a question" },
        { kSlotFirstChoice + 5, "the question has three choices" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(press.Request(question, c.slot)) << c.why;
        EXPECT_FALSE(press.IsPending()) << c.why;
    }
}

TEST_F(CPendingPressFixture, APressWaitsForThePassThatLaysOutTheNewScreen)
{
    WritePool(true);
    AnswerFirstQuestion();
    const CAccessibleScreen first = Shown();
    ASSERT_TRUE(press.Request(first, kSlotFirstChoice));

    // The next question comes before the reader's press is run, and is not drawn yet.
    player.View().OnKeyDown(VK_RETURN);
    ASSERT_EQ(player.View().GetCurrent(), 1);
    EXPECT_FALSE(press.Take(player.View()).has_value());
    EXPECT_TRUE(press.IsPending()) << "the choice's place on the new screen is not known yet";

    // Once drawn, the choice of the same name there takes the click.
    player.Pass();
    const std::optional<POINT> at = press.Take(player.View());
    ASSERT_TRUE(at.has_value());
    const POINT expected = ClickPointOf(*Shown().Find(kSlotFirstChoice));
    EXPECT_EQ(at->x, expected.x);
    EXPECT_EQ(at->y, expected.y);
}

TEST_F(CPendingPressFixture, APressOnAnItemThatChangedOrWentIsDropped)
{
    WritePool(false);
    AnswerFirstQuestion();
    const CAccessibleScreen first = Shown();

    // The choice of the same slot has another name on the next question.
    ASSERT_TRUE(press.Request(first, kSlotFirstChoice));
    player.Key(VK_RETURN);
    ASSERT_EQ(player.View().GetCurrent(), 1);
    EXPECT_FALSE(press.Take(player.View()).has_value());
    EXPECT_FALSE(press.IsPending());

    // The button the reader saw is hidden on the next question, which has no answer yet.
    ASSERT_TRUE(press.Request(first, kSlotQuestionButton));
    EXPECT_FALSE(press.Take(player.View()).has_value());
    EXPECT_FALSE(press.IsPending());
}

} // namespace
