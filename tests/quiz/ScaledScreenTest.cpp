// The screens drawn at a device scale: everything but text and pictures is drawn by whole pixels,
// each logical pixel taking the device pixels between the device edges of its two sides, so the
// hearts keep their pixel-art look, the button its bevel and the rounded frame its corners. The
// layout, and with it every hit rectangle, is the same at every scale.
#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/DeviceScale.h"
#include "canvas/raster/CRasterDC.h"
#include "canvas/raster/CScaledPictures.h"
#include "quiz/CYButton.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(255, 240, 245);
constexpr COLORREF kDark = RGB(135, 120, 125);

// A background that changes from one logical pixel to the next, so a pixel drawn one off shows.
COLORREF Background(int x, int y)
{
    return RGB((x * 29) & 0xFF, (y * 53) & 0xFF, 100 + (x + y) % 7);
}

// A logical width x height canvas at `scale`, painted with Background.
struct CScaledCanvas {
    double scale;
    CBitmap bitmap;
    CRasterDC dc;

    CScaledCanvas(double s, int width, int height)
        : scale(s)
        , bitmap(DeviceEdge(width, s), DeviceEdge(height, s))
        , dc(&bitmap, s)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                dc.SetPixel(x, y, Background(x, y));
    }
    COLORREF Device(int x, int y) const { return ColorrefFromPixel(bitmap.Pixels()[y * bitmap.Width() + x]); }
};

// Every device pixel of the logical pixels in `area`, except those inside `skip`, shows what the 1x
// drawing shows at its logical pixel.
void ExpectWholePixels(const CScaledCanvas& scaled, const CScaledCanvas& once, const RECT& area,
    const RECT& skip, const char* what)
{
    const double s = scaled.scale;
    for (int ly = area.top; ly < area.bottom; ++ly) {
        for (int lx = area.left; lx < area.right; ++lx) {
            if (lx >= skip.left && lx < skip.right && ly >= skip.top && ly < skip.bottom)
                continue;
            const COLORREF expected = once.dc.GetPixel(lx, ly);
            for (int y = DeviceEdge(ly, s); y < DeviceEdge(ly + 1, s); ++y)
                for (int x = DeviceEdge(lx, s); x < DeviceEdge(lx + 1, s); ++x)
                    ASSERT_EQ(scaled.Device(x, y), expected)
                        << what << " at scale " << s << ", logical " << lx << "," << ly << ", device " << x
                        << "," << y;
        }
    }
}

struct CScaledScreenFixture : ::testing::Test {
    CHeadlessPlayer player;
};

TEST_F(CScaledScreenFixture, AHeartAtTwoIsItsPixelsDoubled)
{
    CQuestionView& view = player.View();
    // Every row (the mask, the six colours and the seventh heart) in every turning view.
    for (int row = 0; row <= 7; ++row) {
        for (unsigned frame = 0; frame <= 5; ++frame) {
            CScaledCanvas once(1, 24, 24);
            CScaledCanvas twice(2, 24, 24);
            view.DrawMark(&once.dc, 5, 3, row, frame);
            view.DrawMark(&twice.dc, 5, 3, row, frame);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    ASSERT_EQ(twice.Device(x, y), once.dc.GetPixel(x / 2, y / 2))
                        << "row " << row << " frame " << frame << " at device " << x << "," << y;
        }
    }
}

TEST_F(CScaledScreenFixture, HeartsAndFramesKeepTheirShapeAtEveryScale)
{
    CQuestionView& view = player.View();
    for (double scale : { 1.25, 1.5, 2.0, 2.5 }) {
        CScaledCanvas once(1, 40, 32);
        CScaledCanvas scaled(scale, 40, 32);
        for (CScaledCanvas* c : { &once, &scaled }) {
            // Odd and even positions, so both widths of a 1.5 pixel are met.
            view.DrawMark(&c->dc, 1, 2, 3, 0);
            view.DrawMark(&c->dc, 18, 1, 0, 0);
            view.DrawMark(&c->dc, 3, 15, 6, 2);
            view.DrawFrame(&c->dc, RECT { 20, 18, 30, 28 }, RGB(0, 101, 0), FRAME_ROUNDED);
            view.DrawFrame(&c->dc, RECT { 31, 17, 38, 30 }, RGB(255, 20, 148), FRAME_ROUNDED);
            view.DrawFrame(&c->dc, RECT { 21, 19, 29, 27 }, RGB(0, 0, 0), FRAME_PLAIN);
        }
        ExpectWholePixels(scaled, once, RECT { 0, 0, 40, 32 }, RECT {}, "hearts and frames");
    }
}

TEST(ScaledButton, BevelsAreWholeScaledPixels)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック")));
    struct Case {
        double scale;
        bool pressed;
        bool focus;
    };
    const Case cases[] = {
        { 2, false, true },
        { 2, true, false },
        { 1.5, false, true },
        { 1.5, true, true },
        { 1.25, false, false },
    };
    for (const Case& c : cases) {
        CScaledCanvas once(1, 640, 480);
        CScaledCanvas scaled(c.scale, 640, 480);
        for (CScaledCanvas* canvas : { &once, &scaled }) {
            CYButton button;
            button.Init(450, 360, 150, 40, kFace, RGB(255, 20, 148));
            button.SetKeyFocus(c.focus);
            button.SetEnabled(TRUE);
            if (c.pressed)
                button.OnLButtonDown(500, 380);
            button.Draw(&canvas->dc, ToSjis("スタート"), &font);
        }
        // The bevel, the face and the focus dots; the caption inside the focus mark is text.
        const RECT caption = c.pressed ? RECT { 455, 365, 592, 392 } : RECT { 454, 364, 593, 393 };
        ExpectWholePixels(scaled, once, RECT { 445, 355, 605, 405 }, caption, "button");
    }
    // The raised Start button at 2 from its own description: light top line (450, 360)-(598, 360),
    // dark right line (597, 360)-(597, 398), each two device pixels wide.
    CScaledCanvas twice(2, 640, 480);
    CYButton button;
    button.Init(450, 360, 150, 40, kFace, RGB(255, 20, 148));
    button.Draw(&twice.dc, ToSjis("スタート"), &font);
    for (int y : { 720, 721 }) {
        EXPECT_EQ(twice.Device(900, y), kLight) << y;
        EXPECT_EQ(twice.Device(1193, y), kLight) << y;
    }
    EXPECT_EQ(twice.Device(902, 722), kFace); // (451, 361): the face inside the bevel
    for (int x : { 1194, 1195 })
        EXPECT_EQ(twice.Device(x, 780), kDark) << x;
    EXPECT_EQ(twice.Device(1196, 780), Background(598, 390));
}

TEST_F(CScaledScreenFixture, TheQuestionScreenIsLaidOutTheSameAtEveryScale)
{
    player.WriteQuestionPool(4);
    player.WritePicture(0, RGB(250, 200, 220));
    for (int i = 1; i <= 3; ++i)
        player.WritePicture(i, RGB(200, 220, 250));
    player.WriteOptions(5);
    player.Pass();
    player.ClickStart();
    player.Pass();
    player.ClickChoice(2);
    CQuestionView& view = player.View();
    RECT choices[CQuestion::kMaxChoices];
    for (int i = 0; i < CQuestion::kMaxChoices; ++i)
        choices[i] = view.GetChoiceRect(i);
    const std::uint64_t copies = CScaledPictures::Shared().CopiesMade();
    for (double scale : { 1.5, 2.0 }) {
        for (int pass = 0; pass < 4; ++pass) {
            CScaledCanvas canvas(scale, 640, 480);
            view.DrawScreen(&canvas.dc);
            for (int i = 0; i < CQuestion::kMaxChoices; ++i)
                EXPECT_EQ(view.GetChoiceRect(i), choices[i]) << "scale " << scale << " choice " << i;
            // The backdrop shows its own colour, scaled once for the scale, not at every pass.
            EXPECT_EQ(canvas.Device(DeviceEdge(5, scale), DeviceEdge(450, scale)), RGB(200, 220, 250));
        }
    }
    EXPECT_EQ(CScaledPictures::Shared().CopiesMade(), copies + 2);
    // A click at the top-left corner of the first choice still selects it.
    player.Click(choices[0].left, choices[0].top);
    EXPECT_EQ(view.GetQuestion(0).m_nAnswer, 0);
}

} // namespace
