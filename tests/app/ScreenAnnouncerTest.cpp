/*
 * Tests CScreenAnnouncer, which turns changes in a headless player's view into accessibility
 * events: items created or changed, focus moves and spoken sentences. The fixture calls Update
 * after each input and again after the pass that follows. Describe turns the events into text
 * lines such as "Focus 5" for comparison. The tests check that a screen is published only once
 * drawn, which answers and endings are spoken, and where the focus goes.
 */
#include "app/CScreenAnnouncer.h"
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Utf8(const CString& sjis)
{
    return ToUtf8(sjis);
}

// The events in a readable form: "Focus 5", "Announce 5 「…」を選びました。".
std::vector<std::string> Describe(const std::vector<CAccessEvent>& events)
{
    // Indexed by the event type's value, so these names must stay in that enumeration's order.
    static const char* const names[] = { "ItemCreated", "ItemDestroyed", "ItemNameChanged", "ItemShown",
        "ItemHidden", "ItemEnabledChanged", "ItemCheckedChanged", "ViewNameChanged", "ViewDescriptionChanged",
        "Focus", "Announce" };
    std::vector<std::string> lines;
    for (const CAccessEvent& e : events) {
        std::string line = names[static_cast<int>(e.type)] + std::string(" ") + std::to_string(e.nSlot);
        // Events without text end at the slot number, as in "Focus -1".
        if (!e.strText.empty())
            line += " " + Utf8(e.strText);
        lines.push_back(line);
    }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether a sentence holds `phrase`: the sentences of one update are said together, on whatever
// has the focus.
bool Said(const std::vector<std::string>& lines, const std::string& phrase)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        // rfind at position 0 tests the prefix: only Announce lines count, and the phrase may sit
        // anywhere in the sentence.
        return line.rfind("Announce ", 0) == 0 && line.find(phrase) != std::string::npos;
    });
}

// A player whose every input is followed by the announcer's update, as the bridges do it.
struct CAnnouncerFixture : ::testing::Test {
    CHeadlessPlayer player;
    CScreenAnnouncer announcer;

    void SetUp() override
    {
        player.WriteQuestionPool(3);
        player.WriteOptions(2, 0, 0, 0);
        player.Pass();
        announcer.Activate(player.View());
    }
    // The second argument says whether the view has the keyboard focus; this fixture always passes
    // true.
    std::vector<std::string> Update() { return Describe(announcer.Update(player.View(), true)); }
    std::vector<std::string> Key(unsigned vk)
    {
        // Updates twice, once after the input and once after the pass that lays it out, and
        // returns the lines of both.
        player.View().OnKeyDown(vk);
        std::vector<std::string> lines = Update();
        player.Pass();
        for (const std::string& line : Update())
            lines.push_back(line);
        return lines;
    }
    void StartTest()
    {
        Key(VK_RETURN);
        ASSERT_EQ(announcer.Published().screen, EScreen::Question);
    }
};

const int kFirst = kSlotFirstChoice;

TEST_F(CAnnouncerFixture, AQuestionIsPublishedOnlyOnceItsPassHasLaidItOut)
{
    player.View().OnKeyDown(VK_RETURN);
    ASSERT_EQ(player.View().GetState(), STATE_ASKING);
    // The view is already asking, but nothing is laid out, so the title stays published.
    EXPECT_TRUE(Update().empty()) << "the question is not drawn yet";
    EXPECT_EQ(announcer.Published().screen, EScreen::Title);

    player.Pass();
    const std::vector<std::string> events = Update();
    const CAccessibleScreen& screen = announcer.Published();
    ASSERT_EQ(screen.screen, EScreen::Question);
    // Every item has a non-empty rectangle, so its place came from the pass.
    for (const CCanvasItem& item : screen.items) {
        EXPECT_LT(item.rc.left, item.rc.right) << item.nSlot;
        EXPECT_LT(item.rc.top, item.rc.bottom) << item.nSlot;
    }
    // No item is highlighted: the view takes the focus, and the question is said through it.
    EXPECT_EQ(events.back(), "Focus -1");
}

TEST_F(CAnnouncerFixture, AnAnswerIsAnnouncedHoweverItWasGiven)
{
    struct Case {
        const char* how;
        unsigned key; // 0: a click on the second choice
    } const cases[] = {
        { "Enter", VK_RETURN },
        { "Space", VK_SPACE },
        { "click", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StartTest();
        std::vector<std::string> events;
        if (c.key) {
            Key(VK_DOWN);
            // The second Down yields only the focus move to the second choice.
            EXPECT_EQ(Key(VK_DOWN), std::vector<std::string> { "Focus " + std::to_string(kFirst + 1) });
            events = Key(c.key);
        } else {
            // Index 1 is the second choice: slot kFirst + 1, named 選択肢2.
            player.ClickChoice(1);
            events = Update();
        }
        EXPECT_TRUE(Has(events, "ItemCheckedChanged " + std::to_string(kFirst + 1)));
        EXPECT_TRUE(Said(events, "「選択肢2」を選びました。")) << ::testing::PrintToString(events);
        // The button comes with the pass that draws it: the same update for a click, the next for a key.
        if (!Said(events, "ボタン")) {
            player.Pass();
            events = Update();
        }
        EXPECT_TRUE(Said(events, "「次の質問へ」ボタンが出ました。Tabキーで移れます。"));
        // Escape, ResetToTitle and a pass return to a drawn title, so the next case's StartTest
        // starts from the same state.
        player.View().OnKeyDown(VK_ESCAPE);
        Update();
        player.View().ResetToTitle();
        player.Pass();
        Update();
    }
}

TEST_F(CAnnouncerFixture, KeysThatDropTheHighlightGiveTheFocusBackToTheView)
{
    StartTest();
    // 0x41 is the A key.
    const unsigned keys[] = { VK_ESCAPE, VK_TAB, 0x41 /* A */ };
    for (unsigned key : keys) {
        // Each round first highlights the first choice again, since the previous key dropped the
        // highlight.
        EXPECT_EQ(Key(VK_DOWN), std::vector<std::string> { "Focus " + std::to_string(kFirst) });
        EXPECT_EQ(Key(key), std::vector<std::string> { "Focus -1" }) << key;
    }
}

TEST_F(CAnnouncerFixture, NoFocusGoesToTheViewWhileItHasNoKeyboardFocus)
{
    StartTest();
    Key(VK_DOWN);
    player.View().OnKeyDown(VK_ESCAPE);
    // With the highlight dropped and false passed for keyboard focus, the update yields no event
    // at all.
    EXPECT_TRUE(announcer.Update(player.View(), false).empty());
}

TEST_F(CAnnouncerFixture, IdlePassesAnnounceNothing)
{
    StartTest();
    Key(VK_DOWN);
    // Passes with no input between them must not announce an unchanged screen again.
    for (int i = 0; i < 5; ++i) {
        player.Pass();
        EXPECT_TRUE(Update().empty());
    }
}

TEST(ScreenAnnouncerTest, TheEndOfATestSaysWhichReportsWereMadeAndTheReturnToTheTitle)
{
    struct Case {
        BOOL text, html, print;
        const char* said;
    } const cases[] = {
        { 0, 0, 0,
            "心理テストが終わりました。結果の表示方法がすべてオフのため、結果は出していません。"
            "タイトルに戻りました。" },
        { 1, 0, 0, "心理テストが終わりました。テキストの結果を開きました。タイトルに戻りました。" },
        { 0, 1, 0, "心理テストが終わりました。HTMLの結果をブラウザーで開きました。タイトルに戻りました。" },
        { 1, 1, 0,
            "心理テストが終わりました。テキストの結果を開きました。HTMLの結果をブラウザーで開きました。"
            "タイトルに戻りました。" },
    };
    for (const Case& c : cases) {
        CHeadlessPlayer player;
        player.WriteQuestionPool(3);
        // A count of 1, so the first answer's button ends the test.
        player.WriteOptions(1, c.text, c.html, c.print);
        player.Pass();
        CScreenAnnouncer announcer;
        announcer.Activate(player.View());
        player.Key(VK_RETURN);
        announcer.Update(player.View(), true);
        player.Key(VK_DOWN);
        player.Key(VK_RETURN);
        announcer.Update(player.View(), true);
        // Three Down keys carry the keyboard focus to the button, as the assert checks.
        player.View().OnKeyDown(VK_DOWN);
        player.View().OnKeyDown(VK_DOWN);
        player.View().OnKeyDown(VK_DOWN);
        player.Pass();
        ASSERT_TRUE(player.View().GetButton().HasKeyFocus());
        player.View().OnKeyDown(VK_RETURN);
        std::vector<std::string> events = Describe(announcer.Update(player.View(), true));
        player.Pass();
        for (const std::string& line : Describe(announcer.Update(player.View(), true)))
            events.push_back(line);
        ASSERT_EQ(announcer.Published().screen, EScreen::Title);
        // The Start button takes the focus, then the end is said on it.
        ASSERT_GE(events.size(), 2u);
        // The focus move comes second to last and the spoken ending last, both on the Start
        // button.
        EXPECT_EQ(events[events.size() - 2], "Focus " + std::to_string(kSlotStartButton));
        EXPECT_EQ(events.back(), "Announce " + std::to_string(kSlotStartButton) + " " + c.said);
    }
}

TEST_F(CAnnouncerFixture, ReturningToTheTitleByTheMenuIsNoEndOfATest)
{
    StartTest();
    player.View().ResetToTitle();
    player.Pass();
    // Any Announce line fails, not only one about the end.
    for (const std::string& line : Update())
        EXPECT_EQ(line.find("Announce"), std::string::npos) << line;
}

} // namespace
