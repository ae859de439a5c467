/*
 * Checks what CAccessibleScreen captures from a headless player's view: which screen is shown, its
 * items' names, focus, checked and shown states, and whether a click point lands inside its item.
 * Each test starts from the title after one pass.
 */
#include "app/CAccessibleScreen.h"
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const CString& sjis)
{
    return ToUtf8(sjis);
}

// Half-open, like RECT: the right and bottom edges fall outside.
bool Inside(const POINT& p, const RECT& rc)
{
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

struct CScreenFixture : ::testing::Test {
    CHeadlessPlayer player;

    void SetUp() override
    {
        player.WriteQuestionPool(3);
        player.WriteOptions(2);
        // A capture reads what a pass has laid out, so one pass runs before any test captures.
        player.Pass();
    }
    CAccessibleScreen Screen() { return CAccessibleScreen::Capture(player.View()); }
};

TEST_F(CScreenFixture, TitleHoldsTheGameNameAndTheFocusedStartButton)
{
    const CAccessibleScreen screen = Screen();
    EXPECT_EQ(screen.screen, EScreen::Title);
    ASSERT_EQ(screen.items.size(), 2u);
    EXPECT_EQ(screen.items[0].kind, ECanvasItem::GameName);
    EXPECT_EQ(Utf8(screen.items[0].strName), "カナリエ");
    const CCanvasItem* start = screen.Find(kSlotStartButton);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Utf8(start->strName), "スタート");
    EXPECT_TRUE(start->bFocused);
    EXPECT_EQ(screen.FocusSlot(), kSlotStartButton);
}

TEST_F(CScreenFixture, QuestionHoldsItsTextsChoicesAndAHiddenButtonUntilAnswered)
{
    // Enter on the title presses the focused Start button and opens the first question.
    player.Key(VK_RETURN);
    CAccessibleScreen screen = Screen();
    ASSERT_EQ(screen.screen, EScreen::Question);
    ASSERT_NE(screen.Find(kSlotHeading), nullptr);
    EXPECT_EQ(Utf8(screen.Find(kSlotQuestionText)->strName), "どれを選びますか。");
    for (int i = 0; i < 3; ++i) {
        const CCanvasItem* choice = screen.Find(kSlotFirstChoice + i);
        ASSERT_NE(choice, nullptr) << i;
        EXPECT_EQ(Utf8(choice->strName), "選択肢" + std::to_string(i + 1));
        EXPECT_FALSE(choice->bChecked);
        // A click at the item's click point reaches that choice.
        EXPECT_TRUE(Inside(ClickPointOf(*choice), choice->rc)) << i;
    }
    // The question has three choices, so a fourth slot finds nothing.
    EXPECT_EQ(screen.Find(kSlotFirstChoice + 3), nullptr);
    EXPECT_FALSE(screen.Find(kSlotQuestionButton)->bShown);

    // The first Down highlights the first choice and the second moves to the next one, so Enter
    // checks the choice in slot kSlotFirstChoice + 1.
    player.Key(VK_DOWN);
    player.Key(VK_DOWN);
    player.Key(VK_RETURN);
    screen = Screen();
    EXPECT_TRUE(screen.Find(kSlotFirstChoice + 1)->bChecked);
    EXPECT_TRUE(screen.Find(kSlotQuestionButton)->bShown);
}

} // namespace
