/*
 * Checks the title screen a headless player draws: the six title elements appearing in turn, the
 * blue heart's views, the start button's look, and how pressing start moves the view into the
 * asking state. Each fixture writes a one-colour picture and a question pool, then reads pixels
 * back after a Pass. Every Pass steps the title tick and the heart frame by one. Those counters
 * are static on CQuestionView and carry over between tests, so tests first use AdvanceTo to reach
 * a known tick or frame instead of assuming they start at zero.
 */
#include "canvas/Resources.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

namespace {

// The picture is one flat colour, so any pixel that differs from it counts as something drawn over
// it.
constexpr COLORREF kPicture = RGB(32, 32, 64);
constexpr COLORREF kTitleInk = RGB(255, 240, 245);
constexpr COLORREF kStartFace = RGB(255, 240, 245);
// The darker start-button colour, used both for the focus mark and for the pressed bevel.
constexpr COLORREF kStartDark = RGB(135, 120, 125);

COLORREF HeartPixel(int x, int y)
{
    // The sheet is loaded once and kept for every later call. Its pixels are stored row by row, so
    // (x, y) is at index y * width + x.
    static const auto image = LoadBitmapResource(IDB_HEARTS);
    // The top byte is masked off so that only the colour part is compared with RGB values.
    return ColorrefFromPixel(image->Pixels()[y * image->Width() + x] & 0xFFFFFF);
}

// The title's animation elements as the player sees them, in the order they appear.
struct Element {
    const char* name;
    int x;
    int y;
    // A heart is tested at one centre pixel; a glyph is tested for any ink in its 16x16 cell (see
    // Shows).
    bool heart;
};
// The tests expect element i to appear at tick 2 * i. For example, tick 9 shows the first five
// elements and tick 10 shows all six.
constexpr Element kElements[] = {
    { "カ (170, 55)", 170, 55, false },
    { "ナ (190, 55)", 190, 55, false },
    { "orange heart (210, 55)", 210, 55, true },
    { "カ (190, 75)", 190, 75, false },
    { "ナ (210, 75)", 210, 75, false },
    { "red heart (230, 75)", 230, 75, true },
};

// The title counters live for the whole program, so every test measures from where they stand.
struct CTitleFixture : ::testing::Test {
    CHeadlessPlayer player;

    void SetUp() override
    {
        // A single-colour picture makes background comparisons exact.
        player.WritePicture(0, kPicture);
        player.WriteQuestionPool();
    }
    // Passes until the next pass is drawn at `tick` (and at `frame` of the blue heart when given).
    void AdvanceTo(int tick, int frame = -1)
    {
        // The tick takes 51 values and the frame takes 6, so the pair repeats every 102 passes.
        // 612 passes cover that cycle six times, and a pair that never comes up ends in FAIL.
        for (int i = 0; i < 2 * 51 * 6; ++i) {
            // The counters are read before each pass because they name what the next pass will
            // draw. Callers therefore follow AdvanceTo with exactly one Pass.
            if (CQuestionView::GetTitleTick() == tick
                && (frame < 0 || CQuestionView::GetHeartFrame() == frame))
                return;
            player.Pass();
        }
        FAIL() << "the counters never reached tick " << tick << " frame " << frame;
    }
    int InkPixels(int x, int y) const
    {
        int ink = 0;
        // Counts every pixel in the 16x16 cell at (x, y) that differs from the picture colour.
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                ink += player.Pixel(x + dx, y + dy) != kPicture;
        return ink;
    }
    bool Shows(const Element& e) const
    {
        // Hearts are checked only at (x + 7, y + 8), inside the heart's shape.
        return e.heart ? player.Pixel(e.x + 7, e.y + 8) != kPicture : InkPixels(e.x, e.y) > 0;
    }
    // The blue heart in view `column` over the title picture.
    void ExpectBlueHeart(int column, COLORREF background) const
    {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The sheet's top 16 rows are masks, where white marks heart pixels; the coloured
                // view lies 32 rows lower in the same column. View c covers x from 16c to 16c +
                // 15.
                const bool inside = HeartPixel(16 * column + x, y) == RGB(255, 255, 255);
                const COLORREF expected = inside ? HeartPixel(16 * column + x, 32 + y) : background;
                // The heart is drawn at (470, 318). Pixels outside the mask must show the
                // background unchanged.
                ASSERT_EQ(player.Pixel(470 + x, 318 + y), expected)
                    << "view " << column << " " << x << "," << y;
            }
        }
    }
};

TEST_F(CTitleFixture, FirstPassOfTheCycleShowsKaTheBlueHeartAndTheFocusedStart)
{
    // Stops just before the pass that draws tick 0 and frame 0, and the next line draws that pass.
    AdvanceTo(0, 0);
    player.Pass();
    EXPECT_EQ(player.Pixel(0, 0), kPicture);
    EXPECT_EQ(player.Pixel(629, 459), kPicture);
    EXPECT_EQ(player.Pixel(630, 10), RGB(255, 255, 255)) << "the picture is 630 wide";

    // Requiring more than ten pixels in exactly the title ink checks the glyph's colour, not just
    // that something was drawn.
    int exactInk = 0;
    for (int y = 55; y < 71; ++y)
        for (int x = 170; x < 186; ++x)
            exactInk += player.Pixel(x, y) == kTitleInk;
    EXPECT_GT(exactInk, 10) << "カ in (255, 240, 245)";
    // This rectangle covers all six element cells, so anything outside カ's cell here would be one
    // of the other elements showing too early.
    for (int y = 40; y < 100; ++y)
        for (int x = 150; x < 260; ++x)
            if (x < 170 || x >= 186 || y < 55 || y >= 71) {
                ASSERT_EQ(player.Pixel(x, y), kPicture) << "only カ is shown, found ink at " << x << "," << y;
            }

    // Start button parts: the face at (460, 370), a focus mark set in at (453, 363), and the white
    // light bevel at the corner (450, 360).
    ExpectBlueHeart(0, kPicture);
    EXPECT_EQ(player.Pixel(460, 370), kStartFace);
    EXPECT_EQ(player.Pixel(453, 363), kStartDark) << "focus mark";
    EXPECT_EQ(player.Pixel(450, 360), RGB(255, 255, 255)) << "light bevel";
}

TEST_F(CTitleFixture, ElementsAppearOneEveryTwoTicksAndLeaveTogether)
{
    struct Case {
        int tick;
        int shown; // the first `shown` elements are on screen
    } cases[] = {
        { 0, 1 },
        { 1, 1 },
        { 2, 2 },
        { 9, 5 },
        { 10, 6 },
        { 47, 6 },
        { 48, 0 },
        { 50, 0 },
    };
    // Each case advances forward from where the counters stand. Ticks 48 and 50 show nothing,
    // because all elements leave together at 48 and 50 is the last tick before the wrap to 0.
    for (const Case& c : cases) {
        AdvanceTo(c.tick);
        player.Pass();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Shows(kElements[i]), i < c.shown) << kElements[i].name << " at tick " << c.tick;
    }
}

TEST_F(CTitleFixture, BlueHeartTurnsOneViewPerPass)
{
    // Frames 0 to 4 show views 0 to 4, and frame 5 shows view 1 again.
    const int columnOfFrame[] = { 0, 1, 2, 3, 4, 1 };
    for (int frame = 0; frame < 6; ++frame) {
        // Holding the tick at its current value makes only the frame decide when to stop. After
        // each drawn pass, the next frame is already due.
        AdvanceTo(CQuestionView::GetTitleTick(), frame);
        player.Pass();
        ExpectBlueHeart(columnOfFrame[frame], kPicture);
    }
}

TEST_F(CTitleFixture, CountersAdvanceOncePerPassAndWrap)
{
    player.Pass();
    // Sixty passes exceed the 51-value tick cycle, so both counters wrap at least once during the
    // loop.
    for (int i = 0; i < 60; ++i) {
        const int tick = CQuestionView::GetTitleTick();
        const int frame = CQuestionView::GetHeartFrame();
        player.Pass();
        // The tick runs 0 to 50 and the frame runs 0 to 5, each stepping by one per pass.
        EXPECT_EQ(CQuestionView::GetTitleTick(), tick == 50 ? 0 : tick + 1);
        EXPECT_EQ(CQuestionView::GetHeartFrame(), frame == 5 ? 0 : frame + 1);
    }
}

TEST_F(CTitleFixture, ReturningToTheTitleResumesTheAnimation)
{
    player.Passes(3);
    const int tick = CQuestionView::GetTitleTick();
    player.ClickStart();
    ASSERT_EQ(player.View().GetState(), STATE_ASKING);
    // Starting moves the counters (afterStart differs from tick), but the later question passes
    // and the reset leave them where start left them.
    const int afterStart = CQuestionView::GetTitleTick();
    player.Passes(5); // question screens leave the title counters alone
    player.View().ResetToTitle();
    EXPECT_EQ(CQuestionView::GetTitleTick(), afterStart);
    EXPECT_NE(afterStart, tick);
}

TEST_F(CTitleFixture, PressAndReleaseOnStartBeginsTheTestAtTheNextPass)
{
    player.Pass();
    // (500, 380) lies on the start button. Press and release are only queued, and the next Pass
    // acts on them.
    player.Press(500, 380);
    player.Release(500, 380);
    EXPECT_EQ(player.View().GetState(), STATE_TITLE) << "nothing happens between passes";
    player.Pass();
    EXPECT_EQ(player.View().GetState(), STATE_ASKING);
    // After starting, the button has no key focus and the first question slot holds a file number
    // of at least 1.
    EXPECT_FALSE(player.View().GetButton().HasKeyFocus());
    EXPECT_GE(player.View().GetFileNo(0), 1);
    player.Pass();
    // Counts red pixels in the header cell at (20, 10). The switching pass itself does not draw
    // question 1.
    int header = 0;
    for (int y = 10; y < 26; ++y)
        for (int x = 20; x < 36; ++x)
            header += player.Pixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(header, 0) << "the following pass draws question 1";
}

TEST_F(CTitleFixture, PressDraggedOffStartStillStarts)
{
    player.Pass();
    player.Press(500, 380);
    // Moving the pointer off the button before the pass does not cancel the start.
    player.MoveTo(700, 300);
    player.Pass();
    EXPECT_EQ(player.View().GetState(), STATE_ASKING);
}

TEST_F(CTitleFixture, PressHeldOnStartShowsThePressedLookAndWaits)
{
    player.Pass();
    player.Press(500, 380);
    player.MoveTo(510, 385);
    player.Pass();
    EXPECT_EQ(player.View().GetState(), STATE_TITLE);
    // While the button is held, the corner that shows white in the released look turns dark.
    EXPECT_EQ(player.Pixel(450, 360), kStartDark) << "pressed bevel";
    player.Release(510, 385);
    player.Pass();
    EXPECT_EQ(player.View().GetState(), STATE_ASKING);
}

TEST(TitleScreen, MissingPictureLeavesTheHeartAndStartOnWhite)
{
    // No picture and no question pool were written. The background stays white, the button and
    // heart are still drawn, and no message appears.
    CHeadlessPlayer player;
    player.Pass();
    EXPECT_EQ(player.Pixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(player.Pixel(460, 370), kStartFace);
    EXPECT_NE(player.Pixel(470 + 7, 318 + 8), RGB(255, 255, 255)) << "the blue heart";
    EXPECT_TRUE(player.Messages().messages.empty());
}

} // namespace
