/*
 * Checks the generated heart sheet, an 80 x 112 eight-bit image of 16-pixel cells. It has five
 * columns of views, from full face through turned and edge-on to a view from the other side. Its
 * top row is a white-on-black mask, and its six lower rows hold the coloured hearts. Hearts parses
 * the generated bytes once, and MaskAt and MaskBounds read the mask row, so each shape test
 * measures the coloured cells and the views against that mask. The last test requires the
 * committed res/hearts.bmp to match the generator's current output byte for byte.
 */
#include "BmpReader.h"
#include "GeneratedArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Colours are compared as 0xRRGGBB, since Rgb drops alpha.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

const SBmp& Hearts()
{
    // Parsed on first use and shared by every test.
    static const SBmp bmp = ParseBmp(GeneratedArt("res/hearts.bmp"));
    return bmp;
}

// Whether the mask of a view is white at (x, y) of its cell; outside the cell counts as black.
bool MaskAt(int column, int x, int y)
{
    // The mask is row 0 of the sheet, so y is also the sheet row; the range test makes neighbour
    // lookups at -1 or 16 return false instead of reading a neighbouring cell.
    return x >= 0 && y >= 0 && x < 16 && y < 16 && Hearts().Rgb(column * 16 + x, y) == kWhite;
}

// Starts inverted (left 16, right -1) so that a cell with no white pixels stands out: its width,
// right - left + 1, comes out as -16.
struct SBounds {
    int left = 16;
    int right = -1;
    int top = 16;
    int bottom = -1;
};

// Bounding box of the white mask pixels of one column's cell, in cell coordinates.
SBounds MaskBounds(int column)
{
    SBounds b;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (MaskAt(column, x, y)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
    }
    return b;
}

} // namespace

TEST(HeartImage, IsAnEightBitPalettedBitmapOfFiveBySevenCells)
{
    const SBmp& bmp = Hearts();
    ASSERT_TRUE(bmp.valid);
    EXPECT_EQ(bmp.headerSize, 40u);
    EXPECT_EQ(bmp.width, 80);
    EXPECT_EQ(bmp.height, 112); // positive: rows stored bottom-up
    EXPECT_EQ(bmp.bitCount, 8);
    EXPECT_EQ(bmp.compression, 0u);
}

TEST(HeartImage, MaskRowIsPureWhiteOnPureBlackInsideTheCellBorder)
{
    const SBmp& bmp = Hearts();
    ASSERT_TRUE(bmp.valid);
    for (int column = 0; column < 5; ++column) {
        int white = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t c = bmp.Rgb(column * 16 + x, y);
                ASSERT_TRUE(c == kWhite || c == kBlack) << "column " << column << " at " << x << "," << y;
                // The top row, the bottom row and the right-most column of every cell must be
                // black; the left-most column is not checked, since the full face starts at x = 0.
                if (y == 0 || y == 15 || x == 15) {
                    EXPECT_EQ(c, kBlack) << "border of column " << column << " at " << x << "," << y;
                }
                white += c == kWhite;
            }
        }
        // More than ten white pixels rules out an empty or near-empty view.
        EXPECT_GT(white, 10) << "column " << column << " has no heart";
    }
}

TEST(HeartImage, ColouredCellsAreWhiteExactlyWhereTheMaskIsBlack)
{
    const SBmp& bmp = Hearts();
    ASSERT_TRUE(bmp.valid);
    for (int row = 1; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // A white pixel inside the heart would let the backdrop show through it.
                    const bool white = bmp.Rgb(column * 16 + x, row * 16 + y) == kWhite;
                    // Each coloured pixel is compared with the mask pixel at the same place in its
                    // cell: it must be exactly white outside the heart and must not be white
                    // inside it.
                    EXPECT_NE(white, MaskAt(column, x, y))
                        << "row " << row << " column " << column << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(HeartImage, TurningViewsHaveTheirWidthsAndPlaces)
{
    struct Case {
        int column;
        int left;
        int width;
    };
    // View 4 is placed relative to view 2, so its expected left edge is derived from view 2's
    // measured one.
    const SBounds turned = MaskBounds(2);
    const Case cases[] = {
        { 0, 0, 15 }, // full face
        { 1, MaskBounds(1).left, 13 }, // slightly turned
        { 2, turned.left, 10 }, // turned further
        { 3, 7, 1 }, // edge-on: a line through the middle
        { 4, turned.left - 1, 10 }, // from the other side, one pixel left of view 2
    };
    const SBounds face = MaskBounds(0);
    // The face must leave the cell's top and bottom rows free, in line with the border rule.
    EXPECT_GE(face.top, 1);
    EXPECT_LE(face.bottom, 14);
    for (const Case& c : cases) {
        const SBounds b = MaskBounds(c.column);
        EXPECT_EQ(b.left, c.left) << "column " << c.column;
        EXPECT_EQ(b.right - b.left + 1, c.width) << "column " << c.column;
        // Turning about the vertical axis keeps the heart's height.
        EXPECT_EQ(b.top, face.top) << "column " << c.column;
        EXPECT_EQ(b.bottom, face.bottom) << "column " << c.column;
    }
    // The narrower views stay around the middle of the cell.
    EXPECT_LE(MaskBounds(1).left, 2);
    EXPECT_GE(MaskBounds(1).right, 12);
    EXPECT_LE(turned.left, 4);
    EXPECT_GE(turned.right, 11);
}

TEST(HeartImage, EdgeOnViewIsOneUnbrokenColumnAtSeven)
{
    // The edge-on mask must be white exactly on column 7 from the face's top row to its bottom row
    // and black everywhere else, so it has no gaps and no stray pixels.
    const SBounds face = MaskBounds(0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(MaskAt(3, x, y), x == 7 && y >= face.top && y <= face.bottom) << x << "," << y;
}

TEST(HeartImage, EachColourRowIsOutlinedInItsOwnDarkerTone)
{
    struct Case {
        int row;
        std::uint32_t outline;
    };
    const Case cases[] = {
        { 1, 0x00497F }, // light blue
        { 2, 0x061579 }, // blue
        { 3, 0x1B6916 }, // green
        { 4, 0x806F00 }, // yellow
        { 5, 0x7F4900 }, // orange
        { 6, 0x7F0000 }, // red
    };
    const SBmp& bmp = Hearts();
    ASSERT_TRUE(bmp.valid);
    for (const Case& c : cases) {
        for (int column = 0; column < 5; ++column) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Only heart pixels are checked here; the pixels around the heart are covered
                    // by the white-background test.
                    if (!MaskAt(column, x, y))
                        continue;
                    // Every heart pixel that touches the outside is outline, so each view is
                    // closed by the darker tone.
                    const bool border = !MaskAt(column, x - 1, y) || !MaskAt(column, x + 1, y)
                        || !MaskAt(column, x, y - 1) || !MaskAt(column, x, y + 1);
                    const std::uint32_t pixel = bmp.Rgb(column * 16 + x, c.row * 16 + y);
                    if (border) {
                        EXPECT_EQ(pixel, c.outline)
                            << "row " << c.row << " column " << column << " " << x << "," << y;
                    }
                    // No heart pixel of a row, border or not, may take another row's outline
                    // colour, so each outline tone appears only in its own row.
                    for (const Case& other : cases) {
                        if (other.row != c.row) {
                            EXPECT_NE(pixel, other.outline)
                                << "row " << c.row << " uses row " << other.row << "'s outline";
                        }
                    }
                }
            }
        }
    }
}

TEST(HeartImage, FullFaceHasAHighlightAndAShadedSide)
{
    // A crafted heart, not a flat blob: in every colour row the face holds at least four tones.
    const SBmp& bmp = Hearts();
    ASSERT_TRUE(bmp.valid);
    for (int row = 1; row < 7; ++row) {
        // Collects the colours inside the full-face mask of this row; after sort and unique, the
        // vector's size is the number of distinct tones.
        std::vector<std::uint32_t> tones;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (MaskAt(0, x, y))
                    tones.push_back(bmp.Rgb(x, row * 16 + y));
        std::sort(tones.begin(), tones.end());
        tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
        EXPECT_GE(tones.size(), 4u) << "row " << row;
    }
}

TEST(HeartImage, CommittedImageIsWhatTheGeneratorDraws)
{
    // ZELVIK_REPO_ROOT is a macro naming the repository folder; if the file is missing, ReadBytes
    // gives an empty vector and the comparison fails.
    const auto committed = ReadBytes(std::string(ZELVIK_REPO_ROOT) + "/res/hearts.bmp");
    const auto& generated = GeneratedArt("res/hearts.bmp");
    // Guards against both sides being empty, which would otherwise compare equal.
    ASSERT_FALSE(generated.empty());
    EXPECT_TRUE(committed == generated) << "res/hearts.bmp is stale: run zelvik-art on the repository";
}
