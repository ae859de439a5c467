/*
 * Tests of the question screen, checked pixel by pixel through a headless player, alongside the
 * view's own hit rectangles, highlight and answers. The fixture writes backdrop pictures 1 to 3
 * and fixes the clock; StartWith then puts one question in every pool slot, passes once, clicks
 * Start and passes again, so the first question is on the canvas. The tests pin the progress row,
 * the frames, the white panel and where the choices fall for short, tall and oversized texts. They
 * also cover answering, hovering, the one-question result button, hit rectangles left over after a
 * keyboard advance, the title screen and a missing backdrop.
 */
#include "canvas/CFont.h"
#include "canvas/CanvasDC.h"
#include "canvas/Resources.h"
#include "canvas/WrappedText.h"
#include "platform/VirtualKeys.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Indexed by the view's backdrop number; SetUp writes pictures 1 to 3 in these colours, so
// Backdrop() gives the colour the screen should show behind the panel.
constexpr COLORREF kBackdrop[4]
    = { RGB(0, 0, 0), RGB(200, 180, 160), RGB(150, 200, 150), RGB(150, 160, 210) };
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 101, 0);
constexpr COLORREF kPink = RGB(255, 20, 148);

COLORREF HeartPixel(int x, int y)
{
    // Loaded once for the whole run. The top byte is masked off so the pixel compares with
    // COLORREF values; heart rows are 16 pixels tall, so y 32 to 47 is row 2.
    static const auto image = LoadBitmapResource(IDB_HEARTS);
    return ColorrefFromPixel(image->Pixels()[y * image->Width() + x] & 0xFFFFFF);
}

bool MaskIsWhite(int x, int y)
{
    // On the mask row, white marks a heart's inside; elsewhere the cell shows what lies under it.
    return HeartPixel(x, y) == kWhite;
}

CFixtureQuestion ShortQuestion(int choices)
{
    // Each text is short enough to take one line, so the choices land at their fixed places (first
    // choice top 215).
    CFixtureQuestion q;
    q.title = "短い題";
    q.question = "短い質問";
    for (int c = 1; c <= choices; ++c)
        q.choices.push_back("選択肢" + std::to_string(c));
    return q;
}

std::string Repeat(const std::string& s, int times)
{
    // A count of zero or less gives an empty string.
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// The height a text takes when wrapped between 20 and 590 in the question screen's large font.
int WrappedHeight(const std::string& utf8)
{
    // Builds its own font and canvas matching the screen's large font, so the height equals the
    // one the view uses to place the choices.
    CFont font;
    font.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
    CBitmap bitmap(640, 480);
    CCanvasDC dc(&bitmap);
    dc.SelectObject(&font);
    return MeasureWrappedText(&dc, ToSjis(utf8), 20, 0, 590);
}

struct CQuestionFixture : ::testing::Test {
    CHeadlessPlayer player;

    void SetUp() override
    {
        // Picture 0 is not written here. The fixed clock makes a restart draw the same question
        // numbers again.
        for (int i = 1; i <= 3; ++i)
            player.WritePicture(i, kBackdrop[i]);
        player.SetClock(1000);
    }
    // Every question of the pool is `q`; the test starts and its first question is drawn.
    void StartWith(const CFixtureQuestion& q, int count = 10)
    {
        // Every slot holds `q`, so whichever numbers are drawn, the screen shows the same texts.
        for (int n = 1; n <= CQuestionView::kPoolSize; ++n)
            player.WriteQuestion(n, q);
        player.WriteOptions(count);
        player.Pass();
        player.ClickStart();
        // An ASSERT here leaves only StartWith; the calling test goes on running after the failure
        // is reported.
        ASSERT_EQ(player.View().GetState(), STATE_ASKING);
        player.Pass();
    }
    COLORREF Backdrop() { return kBackdrop[player.View().GetBackdrop()]; }
    int Marked(int left, int top, int right, int bottom) const
    {
        // Half-open rectangle: (50, 220, 150, 232) checks 100 by 12 = 1200 pixels.
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += player.Pixel(x, y) != kWhite;
        return n;
    }
    int Ink(int left, int top, int right, int bottom, COLORREF colour) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += player.Pixel(x, y) == colour;
        return n;
    }
};

TEST_F(CQuestionFixture, FirstOfTenQuestionsUnanswered)
{
    StartWith(ShortQuestion(3));
    const COLORREF bd = Backdrop();
    // Ten 16 by 16 cells start at x 200, y 8. Cell 9 ends at x 359, which is why the frame cases
    // use 199 and 360. An unanswered cell shows the image's top-left 16 by 16 exactly.
    for (int i = 0; i < 10; ++i) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(player.Pixel(200 + 16 * i + x, 8 + y), HeartPixel(x, y)) << "cell " << i;
    }
    struct Case {
        int x;
        int y;
        COLORREF colour;
        const char* why;
    } cases[] = {
        { 199, 7, kBlack, "plain frame top-left" },
        { 360, 7, kBlack, "plain frame top-right" },
        { 199, 23, kBlack, "plain frame left" },
        { 360, 23, kBlack, "plain frame right" },
        { 199, 24, kGreen, "the rounded frame covers the plain frame's bottom row" },
        { 197, 5, bd, "rounded corner left out" },
        { 198, 5, bd, "pixel beside the corner left out" },
        { 199, 5, kGreen, "rounded top line" },
        { 360, 5, kGreen, "rounded top line end" },
        { 361, 5, bd, "beside the top-right corner" },
        { 197, 6, kGreen, "rounded left line" },
        { 198, 6, kGreen, "inner ring" },
        { 362, 24, kGreen, "rounded right line end" },
        { 362, 25, bd, "bottom-right corner left out" },
        { 199, 25, kGreen, "rounded bottom line" },
        { 198, 25, bd, "beside the bottom-left corner" },
        { 363, 10, bd, "right of the frames" },
        { 15, 200, kWhite, "panel top-left at y0 - 20" },
        { 614, 409, kWhite, "panel bottom-right" },
        { 14, 300, bd, "left of the panel" },
        { 615, 300, bd, "right of the panel" },
        { 300, 199, bd, "above the panel" },
        { 300, 410, bd, "below the panel" },
        { 450, 360, kWhite, "no button before an answer" },
        { 460, 370, kWhite, "no button face" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(player.Pixel(c.x, c.y), c.colour) << c.why;
    EXPECT_GT(Ink(20, 10, 80, 26, RGB(255, 0, 0)), 0) << "header 問題1 in red";
    EXPECT_GT(Ink(20, 40, 200, 56, kGreen), 0) << "title in green from y 40";
    // The band 56 to 72 is the gap between the one-line title and the question text.
    EXPECT_EQ(Ink(20, 56, 200, 72, kBlack), 0) << "the question text starts at y 72";
    EXPECT_GT(Ink(20, 72, 200, 88, kBlack), 0) << "question text";
}

TEST_F(CQuestionFixture, ShortTextsPutTheChoicesAt220)
{
    StartWith(ShortQuestion(3));
    const CQuestionView& view = player.View();
    // The first rectangle is 22 pixels tall, bottom 237. Its text starts 5 pixels below the top,
    // at 220.
    EXPECT_EQ(view.GetChoiceRect(0), (RECT { 45, 215, 595, 215 + 12 + 10 }));
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(view.GetChoiceRect(i).top, view.GetChoiceRect(i - 1).bottom + 6) << i;
        EXPECT_EQ(view.GetChoiceRect(i).left, 45);
        EXPECT_EQ(view.GetChoiceRect(i).right, 595);
    }
    // Slots past the last choice hold -1 on every side.
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(view.GetChoiceRect(i), (RECT { -1, -1, -1, -1 })) << i;
    EXPECT_GT(Marked(50, 220, 150, 232), 0) << "first choice text at (50, 220)";
    EXPECT_EQ(Marked(20, 200, 50, 232), 0) << "nothing left of the choice text";
}

TEST_F(CQuestionFixture, ChoiceHitRectangleEdges)
{
    struct Case {
        int x;
        int y;
        int answer;
        const char* why;
    } cases[] = {
        { 45, 215, 0, "top-left corner of the first choice is inside" },
        { 595, 220, -1, "right edge excluded" },
        { 44, 220, -1, "left of the rectangle" },
        { 594, 236, 0, "last pixel of the first rectangle" },
        { 300, 237, -1, "gap between two choices" },
        { 300, 243, 1, "second choice" },
    };
    StartWith(ShortQuestion(3));
    for (const Case& c : cases) {
        player.View().BackOneQuestion(); // no-op on question 1; the answer is cleared below
        player.View().RestartSameQuestions();
        // The pass redraws the screen and refreshes the hit rectangles before each click.
        player.Pass();
        player.Press(c.x, c.y);
        player.Release(c.x, c.y);
        EXPECT_EQ(player.View().GetQuestion(0).m_nAnswer, c.answer) << c.why;
    }
}

TEST_F(CQuestionFixture, TallTextsPushTheChoicesDown)
{
    CFixtureQuestion q = ShortQuestion(2);
    q.title = Repeat("長い題名です", 12);
    q.question = Repeat("とても長い質問の文章です", 20);
    StartWith(q);
    const int h1 = WrappedHeight(q.title);
    const int h2 = WrappedHeight(q.question);
    ASSERT_GT(h1 + h2, 134) << "the fixture must be tall";
    // The short texts give a top of 215 = y0 - 5, so y0 is 220 and h1 + h2 is 134 there. Asserting
    // more than 134 makes sure this layout really differs.
    const int y0 = h1 + h2 + 86;
    // The panel must still fit on the 480-pixel canvas for the pixel checks below.
    ASSERT_LT(y0, 400);
    EXPECT_EQ(player.View().GetChoiceRect(0).top, y0 - 5);
    EXPECT_EQ(player.Pixel(300, y0 - 20), kWhite) << "panel top";
    EXPECT_EQ(player.Pixel(16, y0 - 21), Backdrop()) << "above the panel";
}

TEST_F(CQuestionFixture, HugeTextsPushTheChoicesOffTheCanvas)
{
    CFixtureQuestion q = ShortQuestion(7);
    q.question = Repeat("画面に入りきらないほど長い質問です", 200);
    StartWith(q);
    // Once the choices start below the canvas, no panel is drawn and a click in the usual place
    // answers nothing.
    EXPECT_GT(player.View().GetChoiceRect(0).top, 480);
    EXPECT_EQ(player.Pixel(10, 405), Backdrop()) << "no panel";
    player.Click(300, 300);
    EXPECT_EQ(player.View().GetQuestion(0).m_nAnswer, -1);
}

TEST_F(CQuestionFixture, AnswerShowsTheTurningHeartTheProgressHeartAndTheButton)
{
    StartWith(ShortQuestion(3));
    player.ClickChoice(1);
    ASSERT_EQ(player.View().GetQuestion(0).m_nAnswer, 1);
    // Progress cell 0: the blue heart (row 2) on black.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(player.Pixel(200 + x, 8 + y), MaskIsWhite(x, y) ? HeartPixel(x, 32 + y) : kBlack);
    // The turning heart beside the second choice, over the white panel.
    const int top = player.View().GetChoiceRect(1).top + 3;
    int heart = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            heart += player.Pixel(25 + x, top + y) != kWhite;
    EXPECT_GT(heart, 0);
    EXPECT_EQ(player.Pixel(24, top + 8), kWhite);
    EXPECT_EQ(player.Pixel(460, 370), RGB(255, 240, 245)) << "next-question button";
    // Had the button kept focus, its focus dots would cover (453, 363).
    EXPECT_EQ(player.Pixel(453, 363), RGB(255, 240, 245)) << "no focus mark after a Start click";
}

TEST_F(CQuestionFixture, AnswerHeartTurnsOneViewPerPass)
{
    StartWith(ShortQuestion(3));
    for (int i = 0; i < 8; ++i) {
        // The turn counter is shared by the class. It steps once per pass through views 0 to 5 and
        // wraps from 5 back to 0.
        const int frame = CQuestionView::GetMarkFrame();
        player.Pass();
        EXPECT_EQ(CQuestionView::GetMarkFrame(), frame == 5 ? 0 : frame + 1);
    }
}

TEST_F(CQuestionFixture, HoverDrawsThePinkFrameAtOnceAndTheNextPassDropsIt)
{
    StartWith(ShortQuestion(3));
    const RECT rc = player.View().GetChoiceRect(1);
    // A mouse move alone paints the pink frame on the window. The pass then draws it again from
    // the highlight index.
    player.MoveTo(300, rc.top + 2);
    EXPECT_EQ(player.View().GetHighlight(), 1);
    EXPECT_EQ(player.Pixel(rc.left + 2, rc.top), kPink) << "drawn on the window at once";
    player.Pass();
    EXPECT_EQ(player.Pixel(rc.left + 2, rc.top), kPink) << "the pass draws the highlight";
    EXPECT_EQ(player.Pixel(rc.left, rc.top), kWhite) << "rounded corner";
    player.MoveTo(300, 440);
    EXPECT_EQ(player.View().GetHighlight(), -1);
    EXPECT_EQ(player.Pixel(rc.left + 2, rc.top), kPink) << "nothing is erased before the next pass";
    player.Pass();
    EXPECT_EQ(player.Pixel(rc.left + 2, rc.top), kWhite);
}

TEST_F(CQuestionFixture, OneQuestionTestShowsTheResultButtonAndFinishes)
{
    // With a one-question test, answering turns the button into the cyan result button.
    StartWith(ShortQuestion(3), 1);
    player.ClickChoice(0);
    EXPECT_EQ(player.Pixel(460, 370), RGB(0, 255, 255)) << "結果を表示する on cyan";
    EXPECT_EQ(player.Pixel(450, 360), RGB(60, 255, 255)) << "light bevel of the cyan face";
    EXPECT_EQ(player.Pixel(597, 380), RGB(0, 135, 135)) << "dark bevel clamped at 0";
    player.MoveTo(0, 0);
    player.Press(525, 380);
    player.Release(525, 380);
    player.View().DrawQuestionScreen(nullptr, -1); // out of range: draws nothing, touches nothing
    CBitmap canvas(640, 480);
    CCanvasDC dc(&canvas);
    // A valid index after finishing draws without changing the state or going back on the current
    // question.
    player.View().DrawQuestionScreen(&dc, 0);
    EXPECT_EQ(player.View().GetState(), STATE_FINISHED);
    EXPECT_EQ(player.View().GetCurrent(), 0);
}

// The hit rectangles come from the latest pass; after a keyboard advance they still show the
// previous question's choices until the next pass.
TEST_F(CQuestionFixture, StaleChoiceRectangleDoesNotAnswerBeyondTheLastChoice)
{
    StartWith(ShortQuestion(7));
    const int numberOfSecond = player.View().GetFileNo(1);
    // The second drawn number gets a three-choice question. The restart reloads it, while the
    // fixed clock keeps the same numbers.
    player.WriteQuestion(numberOfSecond, ShortQuestion(3));
    player.View().RestartOtherQuestions(); // the same clock draws the same numbers
    player.Pass();
    // m_nLastChoice is the last index: 6 for seven choices, 2 for three.
    ASSERT_EQ(player.View().GetQuestion(0).m_nLastChoice, 6);
    ASSERT_EQ(player.View().GetQuestion(1).m_nLastChoice, 2);
    // Saved from the seven-choice layout; this is the stale rectangle the clicks aim at.
    const RECT sixth = player.View().GetChoiceRect(5);
    player.ClickChoice(0);
    player.MoveTo(0, 0);
    player.Key(VK_UP); // focus the button
    player.View().OnKeyDown(VK_RETURN); // advance, no pass yet
    ASSERT_EQ(player.View().GetCurrent(), 1);
    // The stale rectangle 5 still covers this point, but question 2 has only choices 0 to 2, so
    // the click must leave it unanswered.
    player.Press(sixth.left + 10, sixth.top + 5);
    player.Release(sixth.left + 10, sixth.top + 5);
    EXPECT_EQ(player.View().GetQuestion(1).m_nAnswer, -1);
    player.Pass();
    // After the pass, the rectangles are those of the three-choice question, and nothing lies at
    // the old sixth place.
    player.Click(sixth.left + 10, sixth.top + 5);
    EXPECT_EQ(player.View().GetQuestion(1).m_nAnswer, -1) << "no choice there on a three-choice question";
}

TEST_F(CQuestionFixture, OnTheTitleMouseOverFormerChoicesChangesNothing)
{
    StartWith(ShortQuestion(3));
    player.ClickChoice(2);
    player.MoveTo(300, player.View().GetChoiceRect(2).top + 2);
    const RECT first = player.View().GetChoiceRect(0);
    // The title screen keeps the earlier highlight and answer. Pointing and clicking over the old
    // rectangles must change neither.
    player.View().ResetToTitle();
    player.Pass();
    player.MoveTo(first.left + 5, first.top + 5);
    player.Press(first.left + 5, first.top + 5);
    player.Release(first.left + 5, first.top + 5);
    EXPECT_EQ(player.View().GetHighlight(), 2);
    EXPECT_EQ(player.View().GetQuestion(0).m_nAnswer, 2);
}

TEST(QuestionScreen, MissingBackdropLeavesAReadableScreen)
{
    CHeadlessPlayer player;
    // No backdrop picture is written here. The screen falls back to white behind the red header,
    // and no message is shown.
    player.WriteQuestionPool();
    player.Pass();
    player.ClickStart();
    player.Pass();
    EXPECT_EQ(player.Pixel(5, 40), RGB(255, 255, 255));
    int red = 0;
    for (int y = 10; y < 26; ++y)
        for (int x = 20; x < 80; ++x)
            red += player.Pixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(red, 0);
    EXPECT_TRUE(player.Messages().messages.empty());
}

} // namespace
