#include "shell/web/CPageAccessibility.h"
#include "shell/web/CWebGame.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The page's game on the headless player's folder and services: the question files are written
// first, the game made after, and each pass is followed by the copy's update, as the page does it.
struct CPageAccessibilityFixture : ::testing::Test {
    CHeadlessPlayer player;
    std::unique_ptr<CWebGame> game;
    std::unique_ptr<CPageAccessibility> access;

    void SetUp() override
    {
        // Every question's choices are its own, so a choice of one question is no choice of another.
        for (int n = 1; n <= CQuestionView::kPoolSize; ++n) {
            CFixtureQuestion q;
            q.title = "質問" + std::to_string(n);
            q.question = "どれを選びますか。";
            for (int c = 1; c <= 3; ++c)
                q.choices.push_back("質問" + std::to_string(n) + "の答え" + std::to_string(c));
            player.WriteQuestion(n, q);
        }
        player.WriteOptions(2, 0, 0, 0);
        game = std::make_unique<CWebGame>();
        access = std::make_unique<CPageAccessibility>(*game);
        Pass();
    }

    void TearDown() override
    {
        access.reset();
        game.reset();
    }

    void Pass()
    {
        game->RedrawPass(1.0);
        access->Update(true);
    }

    // Presses a slot and lets the passes show what it did: a button's click takes effect in the
    // pass that draws it, and the screen it leads to is laid out by the pass after.
    void PressAndPass(int slot)
    {
        access->Press(slot);
        Pass();
        Pass();
    }

    const CCanvasItem* Item(int slot) { return access->Screen().Find(slot); }
    std::string Name(int slot) { return Item(slot) ? ToUtf8(Item(slot)->strName) : "(none)"; }
};

TEST_F(CPageAccessibilityFixture, PressesPlayAWholeTestAsClicksDo)
{
    ASSERT_EQ(access->Screen().screen, EScreen::Title);
    EXPECT_EQ(Name(kSlotStartButton), "スタート");
    PressAndPass(kSlotStartButton);
    ASSERT_EQ(game->State(), STATE_ASKING);
    ASSERT_EQ(access->Screen().screen, EScreen::Question);
    for (int question = 0; question < 2; ++question) {
        SCOPED_TRACE(question);
        const std::string first = Name(kSlotHeading);
        PressAndPass(kSlotFirstChoice + 1);
        ASSERT_NE(Item(kSlotFirstChoice + 1), nullptr);
        EXPECT_TRUE(Item(kSlotFirstChoice + 1)->bChecked);
        EXPECT_FALSE(Item(kSlotFirstChoice)->bChecked);
        ASSERT_TRUE(Item(kSlotQuestionButton)->bShown);
        PressAndPass(kSlotQuestionButton);
        if (question == 0)
            EXPECT_NE(Name(kSlotHeading), first) << "the next question";
    }
    EXPECT_EQ(game->State(), STATE_TITLE);
}

// The question's button is not drawn before an answer: pressing its slot then does nothing.
TEST_F(CPageAccessibilityFixture, AButtonNotShownTakesNoPress)
{
    PressAndPass(kSlotStartButton);
    const std::string heading = Name(kSlotHeading);
    ASSERT_FALSE(Item(kSlotQuestionButton)->bShown);
    PressAndPass(kSlotQuestionButton);
    EXPECT_EQ(Name(kSlotHeading), heading);
    for (int slot = kSlotFirstChoice; slot < kSlotFirstChoice + 3; ++slot)
        EXPECT_FALSE(Item(slot)->bChecked) << slot;
}

// A reader acts on what it was shown. A press of a choice of the question the game has just left
// waits for the pass that lays out the next one, and is dropped there: that slot now holds another
// question's choice, which the player never chose.
TEST_F(CPageAccessibilityFixture, APressOnALeftQuestionIsNotAppliedToTheNext)
{
    PressAndPass(kSlotStartButton);
    PressAndPass(kSlotFirstChoice);
    const std::string shownChoice = Name(kSlotFirstChoice);
    access->Press(kSlotQuestionButton);
    Pass();
    // The game is on the second question, not laid out yet; the reader still shows the first one's
    // choices, and its player presses the first.
    ASSERT_EQ(Name(kSlotFirstChoice), shownChoice);
    access->Press(kSlotFirstChoice);
    Pass();
    Pass();
    ASSERT_NE(Name(kSlotFirstChoice), shownChoice) << "the second question";
    for (int slot = kSlotFirstChoice; slot < kSlotFirstChoice + 3; ++slot)
        EXPECT_FALSE(Item(slot)->bChecked) << slot;
}

} // namespace
