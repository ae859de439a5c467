/*
 * Tests the question view's drawing, image loading and report cleanup. Each test draws onto a 640
 * by 480 bitmap through a canvas context, or sets up files in the player's folder, and then
 * compares pixels, sizes or files. HeartPixel reads the hearts resource itself, so the expected
 * mark pixels come from the image rather than from constants. The mark tests rely on row 0 of that
 * image being a mask whose white pixels mark the inside of the heart.
 */
#include "canvas/CBitmap.h"
#include "canvas/CFont.h"
#include "canvas/CanvasDC.h"
#include "canvas/Resources.h"
#include "quiz/CYBitmap.h"
#include "tests/support/CHeadlessPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// A canvas of one colour and a view that draws on it, in a game folder of its own.
struct CDrawingFixture : ::testing::Test {
    CHeadlessPlayer player;
    CBitmap bitmap { 640, 480 };
    CCanvasDC dc { &bitmap };

    // Only the top 64 rows are painted, since every mark here sits between y 20 and 35. The rest
    // keeps the bitmap's starting colour, which the frame and picture tests expect to be white.
    void Fill(COLORREF colour)
    {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 640; ++x)
                dc.SetPixel(x, y, colour);
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};

// The heart image's own pixel at (x, y), as a COLORREF.
COLORREF HeartPixel(int x, int y)
{
    // The image is loaded once, on the first call, and shared by every later lookup.
    static const auto image = LoadBitmapResource(IDB_HEARTS);
    // Pixels are row-major with the image's width of 80, and the top byte is masked off. Example:
    // column 2, row 3, cell pixel (1, 1) is x 33, y 49, which is index 49 * 80 + 33 = 3953.
    return ColorrefFromPixel(image->Pixels()[y * image->Width() + x] & 0xFFFFFF);
}

bool MaskIsWhite(int column, int x, int y)
{
    // Reads row 0, the mask row, of the given 16-pixel column.
    return HeartPixel(16 * column + x, y) == kWhite;
}

TEST(HeartImage, IsFiveColumnsBySevenRowsOfCells)
{
    const auto image = LoadBitmapResource(IDB_HEARTS);
    ASSERT_TRUE(image);
    // The cells are 16 pixels square, so 80 / 16 gives 5 frame columns and 112 / 16 gives 7 rows,
    // rows 0 to 6.
    EXPECT_EQ(image->Width(), 80);
    EXPECT_EQ(image->Height(), 112);
}

TEST_F(CDrawingFixture, RoundedFrameLeavesItsCornersOut)
{
    // The RECT's right and bottom are exclusive, so the frame covers pixels 10 to 19.
    player.View().DrawFrame(&dc, RECT { 10, 10, 20, 20 }, RGB(0, 0, 0), FRAME_ROUNDED);
    // Outer ring without its corners and the pixel beside each corner along top and bottom, then a
    // full inner ring.
    std::set<std::pair<int, int>> drawn;
    // On the outer top and bottom rows, x 10, 11, 18 and 19 stay out, which rounds the corners.
    for (int x = 12; x <= 17; ++x) {
        drawn.insert({ x, 10 });
        drawn.insert({ x, 19 });
    }
    for (int y = 11; y <= 18; ++y) {
        drawn.insert({ 10, y });
        drawn.insert({ 19, y });
        drawn.insert({ 11, y });
        drawn.insert({ 18, y });
    }
    // Rows 11 and 18 form the inner ring's top and bottom and are drawn whole, corners included.
    for (int x = 11; x <= 18; ++x) {
        drawn.insert({ x, 11 });
        drawn.insert({ x, 18 });
    }
    // The 5-pixel margin around the frame catches pixels drawn outside it.
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 25; ++x)
            EXPECT_EQ(At(x, y), drawn.count({ x, y }) ? RGB(0, 0, 0) : kWhite) << x << "," << y;
    // The cases a player would notice first.
    EXPECT_EQ(At(10, 10), kWhite);
    EXPECT_EQ(At(11, 10), kWhite);
    EXPECT_EQ(At(10, 19), kWhite);
    EXPECT_EQ(At(19, 10), kWhite);
    EXPECT_EQ(At(11, 11), RGB(0, 0, 0));
    EXPECT_EQ(At(10, 11), RGB(0, 0, 0));
}

TEST_F(CDrawingFixture, PlainFrameIsOnePixelOnTheInsideEdge)
{
    player.View().DrawFrame(&dc, RECT { 10, 10, 20, 20 }, RGB(0, 101, 0), FRAME_PLAIN);
    for (int y = 5; y < 25; ++y) {
        for (int x = 5; x < 25; ++x) {
            const bool inside = x >= 10 && x <= 19 && y >= 10 && y <= 19;
            const bool edge = inside && (x == 10 || x == 19 || y == 10 || y == 19);
            EXPECT_EQ(At(x, y), edge ? RGB(0, 101, 0) : kWhite) << x << "," << y;
        }
    }
}

TEST_F(CDrawingFixture, FrameAndMarkLeaveTheSelectedPenAndTextSettings)
{
    CPen pen(RGB(1, 2, 3));
    CPen* old = dc.SelectObject(&pen);
    dc.SetTextColor(RGB(9, 8, 7));
    player.View().DrawFrame(&dc, RECT { 10, 10, 20, 20 }, RGB(0, 0, 0), FRAME_ROUNDED);
    player.View().DrawMark(&dc, 30, 30, 3, 0);
    // Drawing may change the pen and text colour, but both must be back as they were afterwards.
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetTextColor(), RGB(9, 8, 7));
    // The pen goes before the context: it must not be in it then.
    dc.SelectObject(old);
}

TEST_F(CDrawingFixture, MaskRowReplacesTheWholeCell)
{
    Fill(RGB(255, 0, 0));
    player.View().DrawMark(&dc, 100, 20, 0, 3); // the view plays no part for the mask
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(At(100 + x, 20 + y), HeartPixel(x, y)) << x << "," << y;
    // The pixels just left and right of the 16-pixel cell keep the fill colour.
    EXPECT_EQ(At(99, 20), RGB(255, 0, 0));
    EXPECT_EQ(At(116, 20), RGB(255, 0, 0));
}

TEST_F(CDrawingFixture, ColouredHeartIsDrawnOverTheCanvas)
{
    for (int row = 1; row <= 6; ++row) {
        Fill(kGrey);
        player.View().DrawMark(&dc, 100, 20, row, 0);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The mask picks where the row's own pixels land, and everywhere else the grey
                // stays. Rows 1 to 6 are exactly the image rows below the mask.
                const COLORREF expected = MaskIsWhite(0, x, y) ? HeartPixel(x, 16 * row + y) : kGrey;
                ASSERT_EQ(At(100 + x, 20 + y), expected) << "row " << row << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(CDrawingFixture, FramesTurnTheHeartAndBack)
{
    // Frames 0 to 4 step through the columns, and frame 5 goes back to column 1.
    const int columnOfFrame[] = { 0, 1, 2, 3, 4, 1 };
    for (int frame = 0; frame < 6; ++frame) {
        Fill(kWhite);
        player.View().DrawMark(&dc, 40, 20, 3, static_cast<unsigned>(frame));
        const int column = columnOfFrame[frame];
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(At(40 + x, 20 + y), HeartPixel(16 * column + x, 48 + y)) << "frame " << frame;
    }
}

TEST_F(CDrawingFixture, FrameSixAndRowsOutsideTheImageDrawNothing)
{
    Fill(kGrey);
    // Frame 6 has no entry in the cycle, row 8 and row -1 lie outside the image, and none of them
    // may touch the canvas.
    player.View().DrawMark(&dc, 40, 20, 3, 6);
    player.View().DrawMark(&dc, 60, 20, 8, 0);
    player.View().DrawMark(&dc, 80, 20, -1, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(At(x, y), kGrey) << x << "," << y;
}

TEST_F(CDrawingFixture, SeventhChoiceHasAHeartOfItsOwnColour)
{
    Fill(kGrey);
    // Row 7 has no cell in the image, yet it is drawn in the mask's shape, as the loop below
    // checks.
    player.View().DrawMark(&dc, 100, 20, 7, 0);
    std::set<COLORREF> seventh;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (MaskIsWhite(0, x, y)) {
                EXPECT_NE(At(100 + x, 20 + y), kGrey) << "inside the heart " << x << "," << y;
                seventh.insert(At(100 + x, 20 + y));
            } else {
                EXPECT_EQ(At(100 + x, 20 + y), kGrey) << "outside the heart " << x << "," << y;
            }
        }
    }
    // None of its colours is one of the six hearts' colours.
    for (int row = 1; row <= 6; ++row) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (MaskIsWhite(0, x, y)) {
                    EXPECT_EQ(seventh.count(HeartPixel(x, 16 * row + y)), 0u) << "row " << row;
                }
            }
        }
    }
}

TEST_F(CDrawingFixture, PictureIsCutAt630By460)
{
    // Picture 1 is larger than 630 by 460 in both directions, and picture 2 is smaller in both.
    player.WritePicture(1, RGB(10, 20, 30), 700, 500);
    player.WritePicture(2, RGB(40, 50, 60), 100, 50);
    CQuestionView& view = player.View();
    view.DrawPicture(&dc, 1);
    EXPECT_EQ(At(0, 0), RGB(10, 20, 30));
    // 629 by 459 is the last drawn pixel, and x 630 and y 460 stay white.
    EXPECT_EQ(At(629, 459), RGB(10, 20, 30));
    EXPECT_EQ(At(630, 100), kWhite);
    EXPECT_EQ(At(100, 460), kWhite);

    // A fresh canvas keeps picture 1's pixels from hiding where picture 2 stops.
    CBitmap small(640, 480);
    CCanvasDC smallDc(&small);
    view.DrawPicture(&smallDc, 2);
    EXPECT_EQ(smallDc.GetPixel(99, 49), RGB(40, 50, 60));
    EXPECT_EQ(smallDc.GetPixel(100, 10), kWhite);
    EXPECT_EQ(smallDc.GetPixel(10, 50), kWhite);
}

TEST_F(CDrawingFixture, MissingPictureAndIndexFourDrawNothing)
{
    player.WritePicture(0, RGB(10, 20, 30));
    CQuestionView& view = player.View();
    view.DrawPicture(&dc, 3); // no file 3
    view.DrawPicture(&dc, 4);
    // Checks every seventh pixel in each direction across the whole canvas.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7)
            ASSERT_EQ(At(x, y), kWhite) << x << "," << y;
    // A picture that is not drawn shows no message either.
    EXPECT_TRUE(player.Messages().messages.empty());
}

TEST_F(CDrawingFixture, WrappedTextHeightIsWholeLines)
{
    CFont font;
    font.CreateFont(16, FW_BOLD, SHIFTJIS_CHARSET, ToSjis("ＭＳ ゴシック"));
    CFont* old = dc.SelectObject(&font);
    CQuestionView& view = player.View();
    const CString shortText = ToSjis("あいうえお");
    CString longText;
    // At 2 bytes per Shift JIS kana, at least 160 bytes means at least 80 characters. The test
    // expects that to need two or more lines at a width of 590.
    while (static_cast<int>(longText.size()) < 2 * 2 * 40)
        longText += ToSjis("あいうえお");
    // A single line measures as the font's 16 pixels, and drawing returns the same height as
    // measuring.
    EXPECT_EQ(view.MeasureWrappedText(&dc, shortText, 20, 40, 590), 16);
    EXPECT_EQ(view.DrawWrappedText(&dc, shortText, 20, 40, 590), 16);
    const int tall = view.MeasureWrappedText(&dc, longText, 20, 40, 590);
    EXPECT_GE(tall, 32);
    // The height is a whole number of 16-pixel lines.
    EXPECT_EQ(tall % 16, 0);
    EXPECT_EQ(view.DrawWrappedText(&dc, longText, 20, 100, 590), tall);
    dc.SelectObject(old);
}

TEST(CYBitmap, LoadsAResourceFirstThenAFileElseNothing)
{
    CHeadlessPlayer player; // a folder of its own
    const auto resource = CYBitmap::Load("#131");
    ASSERT_TRUE(resource);
    // A width of 80 identifies the hearts image, so the name was read as a resource.
    EXPECT_EQ(resource->Width(), 80) << "the heart image resource";

    // A file named like the resource is not read while the resource exists.
    player.WritePicture(0, RGB(1, 2, 3), 40, 30);
    // A 40-pixel-wide file now has the resource's name in the current folder, yet loading still
    // returns the 80-wide resource.
    std::filesystem::copy_file("Data/picture/0.bmp", "#131");
    EXPECT_EQ(CYBitmap::Load("#131")->Width(), 80);

    const auto file = CYBitmap::Load("Data/picture/0.bmp");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Width(), 40);
    EXPECT_EQ(file->Height(), 30);

    // Both a missing file and a file that is not a bitmap give an empty result.
    EXPECT_FALSE(CYBitmap::Load("Data/picture/9.bmp"));
    {
        // The braces close the stream, so the bytes are on disk before the load below.
        std::ofstream("Data/picture/junk.bmp") << "not a bitmap";
    }
    EXPECT_FALSE(CYBitmap::Load("Data/picture/junk.bmp"));
}

// A run that wrote its reports takes them away at exit (one that wrote none leaves the names alone).
void PlayWithBothReports(CHeadlessPlayer& player)
{
    player.WriteQuestionPool();
    player.WriteOptions(1, 1, 1, 0);
    // The options written just above lead this one test and pass to write both report files, as
    // the asserts below require.
    player.PlayWholeTestByMouse(0);
    player.Pass();
    ASSERT_TRUE(std::filesystem::exists("Data/temp.txt"));
    ASSERT_TRUE(std::filesystem::exists("Data/temp.html"));
    // Clearing the messages leaves later checks to see only what Quit shows.
    player.Messages().messages.clear();
}

TEST(Destruction, DeletesTheReportFilesThisRunWrote)
{
    CHeadlessPlayer player;
    ASSERT_NO_FATAL_FAILURE(PlayWithBothReports(player));
    player.Quit();
    EXPECT_FALSE(std::filesystem::exists("Data/temp.txt"));
    EXPECT_FALSE(std::filesystem::exists("Data/temp.html"));
    EXPECT_TRUE(player.Messages().messages.empty());
}

TEST(Destruction, LeavesAReportFileItCannotDeleteSilently)
{
    CHeadlessPlayer player;
    ASSERT_NO_FATAL_FAILURE(PlayWithBothReports(player));
    std::filesystem::remove("Data/temp.txt");
    // Temp.txt becomes a non-empty folder, so deleting it must fail. The html file is still
    // removed, and no message is shown.
    std::filesystem::create_directories("Data/temp.txt/inside");
    player.Quit();
    EXPECT_TRUE(std::filesystem::exists("Data/temp.txt"));
    EXPECT_FALSE(std::filesystem::exists("Data/temp.html")) << "the second file is still deleted";
    EXPECT_TRUE(player.Messages().messages.empty());
}

} // namespace
