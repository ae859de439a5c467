/*
 * Checks CYButton: its default colours and geometry, and how three shades are derived from a face
 * colour. It checks the raised, pressed and focus-marked looks pixel by pixel on a 640 × 480
 * canvas, and that drawing puts back the context's pen and font. The mouse and key tests treat
 * SetEnabled(TRUE) as the button having been drawn. A press arms the button only while it is
 * enabled. A click is reported once and disables the button until it is enabled again. KeyClick
 * needs both key focus and enabled, and consumes any pending mouse click.
 */
#include "quiz/CYButton.h"
#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/CanvasDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// The Start button's face colour. The next three constants are its shades as ShadesOfAFace
// expects: light adds 60 per channel capped at 255, shadow subtracts 60 and dark subtracts 120,
// both floored at 0.
constexpr COLORREF kFace = RGB(255, 240, 245);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(195, 180, 185);
constexpr COLORREF kDark = RGB(135, 120, 125);

// A 640 × 480 bitmap with a drawing context on it, a font and one button at (450, 360), 150 × 40.
// The expectations take every pixel the button does not paint to be white.
struct CButtonCanvas {
    CBitmap bitmap { 640, 480 };
    // The bitmap is declared before the context because members are built in declaration order,
    // and the context takes the bitmap's address when built.
    CCanvasDC dc { &bitmap };
    CFont font;
    CYButton button;

    CButtonCanvas()
    {
        font.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
        // The button sits at (450, 360) with size 150 × 40, so its press bounds run to x 600 and y
        // 400.
        button.Init(450, 360, 150, 40, kFace, RGB(255, 20, 148));
    }
    void Draw() { button.Draw(&dc, ToSjis("スタート"), &font); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};

struct PixelCase {
    int x;
    int y;
    COLORREF colour;
    const char* why;
};

TEST(CYButton, DefaultConstructionIsAGreyButtonAtTheOrigin)
{
    CYButton button;
    // The default face (214, 211, 206) gets the same shade rule as any other face. For example,
    // 214 + 60 caps at 255, 214 − 60 is 154 and 214 − 120 is 94.
    EXPECT_EQ(button.GetFaceColor(), RGB(214, 211, 206));
    EXPECT_EQ(button.GetLightColor(), RGB(255, 255, 255));
    EXPECT_EQ(button.GetShadowColor(), RGB(154, 151, 146));
    EXPECT_EQ(button.GetDarkColor(), RGB(94, 91, 86));
    EXPECT_EQ(button.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(button.GetLeft(), 0);
    EXPECT_EQ(button.GetTop(), 0);
    EXPECT_EQ(button.GetWidth(), 80);
    EXPECT_EQ(button.GetHeight(), 18);
    // A new button is not enabled, so no press can arm it until SetEnabled(TRUE).
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_FALSE(button.HasKeyFocus());
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.IsArmed());
}

TEST(CYButton, ShadesOfAFace)
{
    struct Case {
        COLORREF face;
        COLORREF light;
        COLORREF shadow;
        COLORREF dark;
        const char* why;
    } cases[] = {
        { RGB(255, 240, 245), RGB(255, 255, 255), RGB(195, 180, 185), RGB(135, 120, 125), "Start face" },
        { RGB(0, 255, 255), RGB(60, 255, 255), RGB(0, 195, 195), RGB(0, 135, 135),
            "result face clamps red at 0" },
        { RGB(59, 60, 119), RGB(119, 120, 179), RGB(0, 0, 59), RGB(0, 0, 0), "just below both limits" },
        { RGB(196, 120, 0), RGB(255, 180, 60), RGB(136, 60, 0), RGB(76, 0, 0), "light capped at 255" },
    };
    for (const Case& c : cases) {
        CYButton button;
        button.SetFaceColor(c.face);
        EXPECT_EQ(button.GetLightColor(), c.light) << c.why;
        EXPECT_EQ(button.GetShadowColor(), c.shadow) << c.why;
        EXPECT_EQ(button.GetDarkColor(), c.dark) << c.why;
    }
}

TEST(CYButton, RaisedStartButtonPixelByPixel)
{
    CButtonCanvas canvas;
    canvas.Draw();
    // The raised bevel covers x 450 to 597 and y 360 to 397. Light runs along the top and left,
    // dark along the outer right and bottom, and shadow just inside them. Where lines cross, the
    // later one wins, as the right and bottom lines do at the corners.
    const PixelCase cases[] = {
        { 450, 360, kLight, "top-left corner: light" },
        { 596, 360, kLight, "top light line runs to x 596" },
        { 597, 360, kDark, "dark right line overwrites the light top line" },
        { 598, 360, kWhite, "just right of the button" },
        { 450, 395, kLight, "left light line" },
        { 450, 396, kShadow, "inner shadow bottom line overwrites the light left line" },
        { 450, 397, kDark, "outer dark bottom line" },
        { 450, 398, kWhite, "just below the left edge" },
        { 596, 361, kShadow, "inner shadow right line top" },
        { 596, 396, kShadow, "inner shadow right line ends on the shadow bottom line" },
        { 596, 397, kDark, "dark bottom line" },
        { 597, 397, kDark, "dark right line bottom end" },
        { 597, 398, kWhite, "below the dark right line" },
        { 598, 380, kWhite, "right of the button" },
        { 449, 380, kWhite, "left of the button" },
        { 451, 361, kFace, "caption rectangle top-left" },
        { 595, 395, kFace, "caption rectangle bottom-right" },
        { 460, 380, kFace, "face, away from the caption" },
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(canvas.At(c.x, c.y), c.colour) << c.why << " at " << c.x << "," << c.y;
}

TEST(CYButton, FocusMarkDotsOnTheInnerRectangle)
{
    CButtonCanvas canvas;
    canvas.button.SetKeyFocus(TRUE);
    canvas.Draw();
    // R' = (453, 363, 594, 394): every other pixel along its edges, starting at each corner.
    for (int x = 453; x < 594; ++x) {
        const COLORREF expected = (x - 453) % 2 == 0 ? kDark : kFace;
        EXPECT_EQ(canvas.At(x, 363), expected) << "top edge x " << x;
        EXPECT_EQ(canvas.At(x, 393), expected) << "bottom edge x " << x;
    }
    // The rows start one below the top edge; the top edge's own pixels were checked above.
    for (int y = 364; y < 393; ++y) {
        const COLORREF expected = (y - 363) % 2 == 0 ? kDark : kFace;
        EXPECT_EQ(canvas.At(453, y), expected) << "left edge y " << y;
        EXPECT_EQ(canvas.At(593, y), expected) << "right edge y " << y;
    }
    // The pixels just outside and just inside the dotted rectangle keep the face colour.
    const PixelCase outside[] = {
        { 452, 363, kFace, "left of R'" },
        { 594, 363, kFace, "right of R'" },
        { 453, 362, kFace, "above R'" },
        { 453, 394, kFace, "below R'" },
        { 455, 365, kFace, "inside R'" },
    };
    for (const PixelCase& c : outside)
        EXPECT_EQ(canvas.At(c.x, c.y), c.colour) << c.why;
}

TEST(CYButton, NoFocusMarkWithoutKeyFocus)
{
    CButtonCanvas canvas;
    canvas.Draw();
    // These are two corners of the focus mark. Without key focus they keep the face colour.
    EXPECT_EQ(canvas.At(453, 363), kFace);
    EXPECT_EQ(canvas.At(593, 393), kFace);
}

TEST(CYButton, PressedLookShiftsTheBevel)
{
    CButtonCanvas canvas;
    // The press only takes hold once the button is enabled.
    canvas.button.SetEnabled(TRUE);
    canvas.button.OnLButtonDown(500, 380);
    ASSERT_TRUE(canvas.button.IsPressed());
    canvas.Draw();
    // Pressed, dark and shadow move to the top and left and light to the right and bottom. The
    // bevel then stops at x 596 and y 396, one pixel short of the raised look on the right and at
    // the bottom.
    const PixelCase cases[] = {
        { 450, 360, kDark, "outer dark top-left" },
        { 596, 360, kLight, "light right line overwrites the dark top line" },
        { 597, 360, kWhite, "the pressed button leaves its outer right column to the canvas" },
        { 451, 361, kShadow, "inner shadow top-left" },
        { 450, 396, kLight, "light bottom line" },
        { 596, 396, kLight, "light bottom line runs to x 596" },
        { 597, 396, kWhite, "light bottom line stops before x 597" },
        { 596, 397, kWhite, "light right line stops before y 397" },
        { 450, 397, kWhite, "the pressed button leaves its bottom row to the canvas" },
        { 452, 362, kFace, "caption rectangle starts one pixel further in" },
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(canvas.At(c.x, c.y), c.colour) << c.why;
}

TEST(CYButton, DrawRestoresTheContextsPenAndFont)
{
    // Declared first: what a context holds outlives it.
    CFont other;
    CPen pen(RGB(1, 2, 3));
    CButtonCanvas canvas;
    canvas.dc.SelectObject(&other);
    canvas.dc.SelectObject(&pen);
    // Draw selects its own pen and font on the context. Afterwards the context must hold the
    // earlier pen and font again, so callers drawing next keep theirs.
    canvas.Draw();
    EXPECT_EQ(canvas.dc.GetCurrentFont(), &other);
    EXPECT_EQ(canvas.dc.GetCurrentPen(), &pen);
}

// The mouse rules of the Start button at (450, 360), 150 x 40.
TEST(CYButton, PressMoveReleaseTable)
{
    // Drawn stands for SetEnabled(TRUE), which is what a drawing of the button does to it.
    enum Op { Drawn, Down, Move, Up };
    struct Step {
        Op op;
        int x = 0;
        int y = 0;
    };
    struct Case {
        const char* why;
        std::vector<Step> steps;
        // The test enables the button once more before asking IsClicked, so a click made before
        // that call is read back after a "drawing".
        bool clicked; // what the next pass's IsClicked reports
        bool pressed; // the look of that pass
    } cases[] = {
        { "press on the top-left corner", { { Drawn }, { Down, 450, 360 }, { Up } }, true, false },
        { "press on the inclusive bottom-right bound", { { Drawn }, { Down, 600, 400 }, { Up } }, true,
            false },
        { "press right of the bound", { { Drawn }, { Down, 601, 380 }, { Up } }, false, false },
        { "press below the bound", { { Drawn }, { Down, 500, 401 }, { Up } }, false, false },
        { "press left of the button", { { Drawn }, { Down, 449, 380 }, { Up } }, false, false },
        { "held strictly inside: pressed, no click", { { Drawn }, { Down, 500, 380 }, { Move, 510, 390 } },
            false, true },
        { "held and dragged off: click while still held",
            { { Drawn }, { Down, 500, 380 }, { Move, 700, 380 } }, true, false },
        { "press on the left edge, move on the same point lets go",
            { { Drawn }, { Down, 450, 380 }, { Move, 450, 380 } }, true, false },
        { "release outside still clicks", { { Drawn }, { Down, 500, 380 }, { Move, 10, 10 }, { Up } }, true,
            false },
        { "press before the first drawing", { { Down, 500, 380 }, { Up } }, false, false },
        { "press before the drawing, then drawn", { { Down, 500, 380 }, { Drawn }, { Up } }, false, false },
    };
    for (const Case& c : cases) {
        CYButton button;
        button.Init(450, 360, 150, 40, kFace, 0);
        for (const Step& s : c.steps) {
            switch (s.op) {
            case Drawn:
                button.SetEnabled(TRUE);
                break;
            case Down:
                button.OnLButtonDown(s.x, s.y);
                break;
            case Move:
                button.OnMouseMove(s.x, s.y);
                break;
            case Up:
                button.OnLButtonUp();
                break;
            }
        }
        // IsPressed is read first, because the SetEnabled call before IsClicked could change the
        // look.
        EXPECT_EQ(button.IsPressed() != 0, c.pressed) << c.why;
        button.SetEnabled(TRUE);
        EXPECT_EQ(button.IsClicked() != 0, c.clicked) << c.why;
    }
}

TEST(CYButton, AClickIsReportedOnceAndDisablesUntilDrawn)
{
    CYButton button;
    button.Init(450, 360, 150, 40, kFace, 0);
    button.SetEnabled(TRUE);
    button.OnLButtonDown(500, 380);
    button.OnLButtonUp();
    // Reading the click disables the button. That is why the second read is false and a new press
    // does not arm it.
    EXPECT_TRUE(button.IsClicked());
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_FALSE(button.IsClicked()) << "a click is reported once";
    // Right after a click, before the next drawing, a press does nothing.
    button.OnLButtonDown(500, 380);
    EXPECT_FALSE(button.IsArmed());
    EXPECT_FALSE(button.IsPressed());
}

TEST(CYButton, KeyClickTable)
{
    struct Case {
        const char* why;
        BOOL focus;
        BOOL enabled;
        bool clicked;
    } cases[] = {
        { "no key focus", FALSE, TRUE, false },
        { "focus, not drawn since the last click", TRUE, FALSE, false },
        { "focus and drawn", TRUE, TRUE, true },
    };
    for (const Case& c : cases) {
        CYButton button;
        button.SetKeyFocus(c.focus);
        button.SetEnabled(c.enabled);
        EXPECT_EQ(button.KeyClick() != 0, c.clicked) << c.why;
        EXPECT_EQ(button.IsEnabled() != 0, c.enabled && !c.clicked) << c.why;
        EXPECT_EQ(button.HasKeyFocus(), c.focus) << "the key focus stays: " << c.why;
    }
}

TEST(CYButton, KeyClickConsumesAPendingMouseClick)
{
    CYButton button;
    button.Init(450, 360, 150, 40, kFace, 0);
    button.SetEnabled(TRUE);
    button.SetKeyFocus(TRUE);
    button.OnLButtonDown(500, 380);
    button.OnLButtonUp();
    // The pending mouse click and the key click share one slot. After KeyClick, a fresh drawing
    // still reports no mouse click.
    EXPECT_TRUE(button.KeyClick());
    button.SetEnabled(TRUE);
    EXPECT_FALSE(button.IsClicked()) << "the mouse click was used up by the key";
}

TEST(CYButton, InitKeepsAPendingClick)
{
    CYButton button;
    button.Init(450, 360, 150, 40, kFace, 0);
    button.SetEnabled(TRUE);
    button.SetKeyFocus(TRUE);
    button.OnLButtonDown(500, 380);
    button.OnLButtonUp();
    // A new Init changes position, size and colours but keeps the key focus and the pending click.
    button.Init(10, 10, 20, 20, RGB(0, 255, 255), RGB(0, 0, 255));
    EXPECT_TRUE(button.HasKeyFocus());
    EXPECT_TRUE(button.IsClicked());
}

} // namespace
