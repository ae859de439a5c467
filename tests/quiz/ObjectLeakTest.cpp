#include "canvas/ObjectRules.h"
#include "tests/support/BreachRecorder.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "platform/win32/Windows.h"
#endif

namespace {

constexpr COLORREF kSeventhFill = RGB(176, 96, 224);

int PixelsOf(const CBitmap& canvas, COLORREF colour)
{
    int count = 0;
    for (int i = 0; i < canvas.Width() * canvas.Height(); ++i)
        count += (canvas.Pixels()[i] & 0xFFFFFF) == PixelFromColorref(colour);
    return count;
}

// The seventh choice's heart is made from the mask in a bitmap of its own at every pass. Once the
// choice is answered, two of them show (beside the answer and in the progress row); a pass that
// lost one each would stop the game on Windows within minutes.
TEST(ObjectLeak, SeventhChoiceAnsweredKeepsTheObjectCountFlatOver200Passes)
{
    CBreachRecorder recorder;
    CHeadlessPlayer player;
    player.WriteQuestionPool(7);
    player.WriteOptions(3);
    player.Pass();
    player.ClickStart();
    player.Pass();
    player.ClickChoice(6);
    const CBitmap& shown = player.Pass();
    // Both seventh hearts are on screen (a heart's inside is a few dozen pixels).
    ASSERT_GT(PixelsOf(shown, kSeventhFill), 2 * 30);

    const std::size_t before = ObjectRules::LiveObjects();
#ifdef _WIN32
    const DWORD systemBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
#endif
    player.Passes(200);
    EXPECT_EQ(ObjectRules::LiveObjects(), before);
#ifdef _WIN32
    // Windows counts its own objects too; Wine does not keep the count (it answers 0).
    if (systemBefore != 0) {
        EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), systemBefore);
    }
#endif
    EXPECT_TRUE(recorder.breaches.empty()) << recorder.breaches.front();
}

} // namespace
