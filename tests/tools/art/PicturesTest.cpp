/*
 * Checks the generated pictures and icons: the four 640 x 480 backdrops (0 is the title screen, 1
 * to 3 sit behind the questions), the bitmap and ICO icons, the PNG theme and web icons, and the
 * functions that write every file to disk. Picture caches each parsed backdrop. Linear, Luminance
 * and Contrast compute the luminance contrast ratio used for text legibility, and LowestContrast
 * applies it over a box. Committed files are compared with fresh generator output, exactly for the
 * icons and within two steps per channel for the pictures. The writing tests work in new folders
 * under /tmp and remove them at the end.
 */
#include "BmpReader.h"
#include "GeneratedArt.h"
#include "tools/art/CPictureArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const SBmp& Picture(int index)
{
    // Each picture is parsed once from GeneratedArt's cached bytes; the returned references stay
    // valid, as std::map nodes do not move when others are inserted.
    static std::map<int, SBmp> pictures;
    auto it = pictures.find(index);
    if (it == pictures.end())
        it = pictures.emplace(index, ParseBmp(GeneratedArt("Data/picture/" + std::to_string(index) + ".bmp")))
                 .first;
    return it->second;
}

// Converts an sRGB channel from 0..255 to linear light, with the straight segment at or below
// 0.04045 and the 2.4 power curve above it.
double Linear(std::uint32_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb)
{
    // The weights of the sRGB primaries give relative luminance from 0 for black to 1 for white.
    return 0.2126 * Linear(rgb >> 16) + 0.7152 * Linear((rgb >> 8) & 0xFF) + 0.0722 * Linear(rgb & 0xFF);
}

// The contrast ratio of two colours as used for text legibility: 1 (none) to 21 (black on white).
double Contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 terms keep the ratio finite for black: white on black gives (1 + 0.05) / (0 + 0.05)
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast between a colour and the picture over a box (right and bottom excluded),
// leaving out an inner box.
double LowestContrast(const SBmp& bmp, std::uint32_t colour, int left, int top, int right, int bottom,
    int skipLeft = 0, int skipTop = 0, int skipRight = 0, int skipBottom = 0)
{
    // Starts at the highest possible ratio, so an empty box gives 21; with the default skip box of
    // zeros the inner test never holds, so no pixel is left out.
    double lowest = 21;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (!(x >= skipLeft && x < skipRight && y >= skipTop && y < skipBottom))
                lowest = std::min(lowest, Contrast(bmp.Rgb(x, y), colour));
    return lowest;
}

std::string Committed(const std::string& path)
{
    // Paths are taken relative to the repository root.
    return std::string(ZELVIK_REPO_ROOT) + "/" + path;
}

constexpr std::uint32_t kGlyph = 0xFFF0F5; // the title glyphs and the Start button's face

} // namespace

TEST(Pictures, AreTwentyFourBitBottomUpAndFullSize)
{
    for (int i = 0; i < 4; ++i) {
        const std::string path = "Data/picture/" + std::to_string(i) + ".bmp";
        for (const bool committed : { false, true }) {
            // Both the committed file and fresh generator output must have this format, so a
            // committed file in another format fails here as well.
            const SBmp bmp = ParseBmp(committed ? ReadBytes(Committed(path)) : GeneratedArt(path));
            const char* which = committed ? "committed " : "generated ";
            ASSERT_TRUE(bmp.valid) << which << path;
            EXPECT_EQ(bmp.width, 640) << which << path;
            EXPECT_EQ(bmp.height, 480) << which << path;
            EXPECT_EQ(bmp.bitCount, 24) << which << path;
            EXPECT_EQ(bmp.compression, 0u) << which << path;
        }
    }
}

TEST(Pictures, CommittedPicturesAreWhatTheGeneratorPaints)
{
    // Within a step of rounding, so that another compiler's floating point does not fail it.
    for (int i = 0; i < 4; ++i) {
        const SBmp committed = ParseBmp(
            ReadBytes(std::string(ZELVIK_REPO_ROOT) + "/Data/picture/" + std::to_string(i) + ".bmp"));
        const SBmp& generated = Picture(i);
        ASSERT_TRUE(committed.valid && generated.valid) << "picture " << i;
        int worst = 0;
        // Compares the blue, green and red bytes (shifts 0, 8 and 16) of every pixel and keeps the
        // largest difference; alpha is left out, as 24-bit pixels always read as 0xFF.
        for (std::size_t p = 0; p < generated.pixels.size(); ++p)
            for (int shift : { 0, 8, 16 })
                worst = std::max(worst,
                    std::abs(static_cast<int>((committed.pixels[p] >> shift) & 0xFF)
                        - static_cast<int>((generated.pixels[p] >> shift) & 0xFF)));
        EXPECT_LE(worst, 2) << "Data/picture/" << i << ".bmp is stale: run zelvik-art on the repository";
    }
}

TEST(Pictures, TitleGlyphsStandOutAgainstTheirBand)
{
    const SBmp& title = Picture(0);
    ASSERT_TRUE(title.valid);
    // The pale glyphs run over (170..250, 55..95); keep a margin around them.
    EXPECT_GE(LowestContrast(title, kGlyph, 160, 45, 261, 101), 4.5);
}

TEST(Pictures, TitleStartButtonStandsOutAgainstItsSurroundings)
{
    const SBmp& title = Picture(0);
    // The button is passed as the skipped inner box, so its own pixels, which share kGlyph's
    // colour, are not measured against it.
    ASSERT_TRUE(title.valid);
    // The pale button covers (450, 360)-(600, 400); look at a band of 8 pixels around it.
    EXPECT_GE(LowestContrast(title, kGlyph, 442, 352, 608, 408, 450, 360, 600, 400), 3.0);
}

TEST(Pictures, BackdropsKeepTheQuestionTextLegible)
{
    struct Case {
        std::uint32_t colour;
        double lowest;
        const char* what;
    };
    // Each text colour must reach its own minimum ratio everywhere in the box (20, 10)-(590, 200)
    // where the question text runs, on each of the three backdrops.
    const Case cases[] = {
        { 0x000000, 7.0, "black question text" },
        { 0x006500, 4.5, "green title" },
        { 0xFF0000, 3.0, "red header (bold)" },
    };
    for (int i = 1; i <= 3; ++i) {
        const SBmp& bmp = Picture(i);
        ASSERT_TRUE(bmp.valid);
        for (const Case& c : cases)
            EXPECT_GE(LowestContrast(bmp, c.colour, 20, 10, 590, 200), c.lowest)
                << c.what << " on picture " << i;
    }
}

TEST(Pictures, BackdropsArePaleWhereTheTextRuns)
{
    for (int i = 1; i <= 3; ++i) {
        const SBmp& bmp = Picture(i);
        ASSERT_TRUE(bmp.valid);
        // Starts at the highest luminance, 1, and keeps the darkest pixel of the text box, which
        // must be 0.7 or more.
        double darkest = 1;
        for (int y = 10; y < 200; ++y)
            for (int x = 20; x < 590; ++x)
                darkest = std::min(darkest, Luminance(bmp.Rgb(x, y)));
        EXPECT_GE(darkest, 0.7) << "picture " << i;
    }
}

TEST(Pictures, DifferFromEachOther)
{
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            double total = 0;
            const SBmp& pa = Picture(a);
            const SBmp& pb = Picture(b);
            ASSERT_TRUE(pa.valid && pb.valid);
            // Each pair is compared over 630 x 460 pixels from the top-left, and the mean
            // luminance difference per pixel must be above 0.02.
            for (int y = 0; y < 460; ++y)
                for (int x = 0; x < 630; ++x)
                    total += std::abs(Luminance(pa.Rgb(x, y)) - Luminance(pb.Rgb(x, y)));
            EXPECT_GT(total / (630 * 460), 0.02) << "pictures " << a << " and " << b;
        }
    }
}

TEST(Icon, IsAThirtyTwoPixelHeartOnATransparentGround)
{
    for (const bool committed : { false, true }) {
        const SBmp icon
            = ParseBmp(committed ? ReadBytes(Committed("res/icon.bmp")) : GeneratedArt("res/icon.bmp"));
        const char* which = committed ? "committed" : "generated";
        ASSERT_TRUE(icon.valid) << which;
        EXPECT_EQ(icon.width, 32) << which;
        EXPECT_EQ(icon.height, 32) << which;
        EXPECT_EQ(icon.bitCount, 32) << which;
        // The alpha mask must be the top byte, where ParseBmp takes alpha from; then the four
        // corners and the top-middle pixel (16, 2) must be fully transparent.
        EXPECT_EQ(icon.alphaMask, 0xFF000000u) << which;
        for (auto [x, y] : { std::pair { 0, 0 }, { 31, 0 }, { 0, 31 }, { 31, 31 }, { 16, 2 } })
            EXPECT_EQ(icon.Alpha(x, y), 0u) << which << " " << x << "," << y;
        // The heart's body and both lobes are opaque and coloured.
        for (auto [x, y] : { std::pair { 16, 16 }, { 8, 10 }, { 24, 10 } }) {
            EXPECT_EQ(icon.Alpha(x, y), 255u) << which << " " << x << "," << y;
            EXPECT_NE(icon.Rgb(x, y), 0xFFFFFFu) << which << " " << x << "," << y;
        }
    }
}

// The desktop's icons are drawn at each size from the heart's shape: the edge of a large one fades
// over a pixel or two, where a scaled-up 32-pixel icon would fade over several.
TEST(Icon, EveryThemeSizeIsDrawnSharpAtItsOwnSize)
{
    // Both the theme sizes and the web icon sizes are drawn directly by CPictureArt::Icon.
    std::vector<int> sizes(std::begin(CPictureArt::kThemeIconSizes), std::end(CPictureArt::kThemeIconSizes));
    sizes.insert(sizes.end(), std::begin(kWebIconSizes), std::end(kWebIconSizes));
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        const std::vector<SRgba> icon = CPictureArt::Icon(size);
        ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size);
        auto alpha = [&](int x, int y) { return icon[static_cast<size_t>(y) * size + x].a; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(size - 1, size - 1), 0);
        // The row-major index is y * size + x; the centre pixel must be fully opaque.
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
        // Across the middle row: transparent, a short fade, opaque, a short fade, transparent.
        int partial = 0;
        // Counts pixels of the middle row that are neither transparent nor opaque; a limit of
        // four, at any size, leaves about two fade pixels at each edge.
        for (int x = 0; x < size; ++x)
            partial += alpha(x, size / 2) != 0 && alpha(x, size / 2) != 255;
        EXPECT_LE(partial, 4);
    }
}

TEST(Icon, ThemeIconsArePngFilesOfTheirSize)
{
    for (const int size : CPictureArt::kThemeIconSizes) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> png = EncodeThemeIcon(size);
        // 33 bytes cover the 8-byte signature and the IHDR chunk (length, type, 13 data bytes,
        // CRC); width is at 16 and height at 20, both big-endian, and colour type 6 at 25 means
        // RGBA.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
        auto be32 = [&](size_t at) {
            return std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        };
        EXPECT_EQ(be32(16), std::uint32_t(size));
        EXPECT_EQ(be32(20), std::uint32_t(size));
        EXPECT_EQ(png[25], 6) << "RGBA";
    }
    // The theme path follows the hicolor layout: the size twice, then apps, then the id with .png.
    EXPECT_EQ(ThemeIconPath(48, "org.example.zelvik"), "hicolor/48x48/apps/org.example.zelvik.png");
}

// The web app's icons go into a folder the generator makes, each the PNG of the icon at its size.
TEST(Icon, WebIconsAreWrittenIntoANewFolder)
{
    // mkdtemp replaces the six X's with a unique name and creates the folder, so parallel runs do
    // not collide.
    char pattern[] = "/tmp/zelvik-web-icons-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // site/icons does not exist yet, so WriteWebIcons must create it along with its parent.
    const std::string folder = std::string(pattern) + "/site/icons";
    std::string error;
    ASSERT_TRUE(WriteWebIcons(folder, error)) << error;
    for (const int size : { 192, 512 }) {
        SCOPED_TRACE(size);
        const auto written = ReadBytes(folder + "/icon-" + std::to_string(size) + ".png");
        ASSERT_GT(written.size(), 24u);
        auto be32 = [&](size_t at) {
            return std::uint32_t(written[at]) << 24 | written[at + 1] << 16 | written[at + 2] << 8
                | written[at + 3];
        };
        EXPECT_EQ(be32(16), std::uint32_t(size));
        EXPECT_EQ(be32(20), std::uint32_t(size));
        EXPECT_EQ(written, EncodeThemeIcon(size));
    }
    // A folder that cannot be made is reported, naming it.
    EXPECT_FALSE(WriteWebIcons(folder + "/icon-192.png/below", error));
    EXPECT_NE(error.find("icon-192.png"), std::string::npos) << error;
    // remove_all clears the whole tree, including the folders WriteWebIcons made.
    std::filesystem::remove_all(pattern);
}

TEST(ArtOutputs, WritesEveryFileUnderTheRoot)
{
    char pattern[] = "/tmp/zelvik-art-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    // WriteAllArt writes into folders that already exist, so res, Data and Data/picture are made
    // first; the next test shows that a bare root fails.
    ASSERT_EQ(mkdir((root + "/res").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/Data").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/Data/picture").c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(WriteAllArt(root, error)) << error;
    for (const char* path : { "res/hearts.bmp", "res/icon.bmp", "res/icon.ico", "Data/picture/0.bmp",
             "Data/picture/1.bmp", "Data/picture/2.bmp", "Data/picture/3.bmp" }) {
        const auto written = ReadBytes(root + "/" + path);
        EXPECT_FALSE(written.empty()) << path;
        // Every written file must equal the cached generator output.
        EXPECT_TRUE(written == GeneratedArt(path)) << path;
        // Files are removed first and folders deepest first, since rmdir only removes empty
        // folders.
        std::remove((root + "/" + path).c_str());
    }
    rmdir((root + "/Data/picture").c_str());
    rmdir((root + "/Data").c_str());
    rmdir((root + "/res").c_str());
    rmdir(root.c_str());
}

TEST(ArtOutputs, ReportsAMissingOutputFolder)
{
    char pattern[] = "/tmp/zelvik-art-empty-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string error;
    EXPECT_FALSE(WriteAllArt(pattern, error));
    // The error must name res/hearts.bmp, whose folder does not exist.
    EXPECT_NE(error.find("res/hearts.bmp"), std::string::npos) << error;
    rmdir(pattern);
}

// The icon file is read by the resource compiler: directory, one entry, a 32-bit DIB of twice the
// height, then the transparency mask.
TEST(Icon, IconFileHoldsTheBitmapsPixelsAndAMatchingMask)
{
    const std::vector<std::uint8_t> committed = ReadBytes(Committed("res/icon.ico"));
    EXPECT_TRUE(committed == GeneratedArt("res/icon.ico")) << "res/icon.ico is stale: run zelvik-art";
    const std::vector<std::uint8_t>& ico = GeneratedArt("res/icon.ico");
    const SBmp bmp = ParseBmp(GeneratedArt("res/icon.bmp"));
    ASSERT_TRUE(bmp.valid);
    auto u16 = [&](size_t at) { return unsigned(ico[at] | ico[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    // A 6-byte directory header, one 16-byte entry, a 40-byte info header, 32 x 32 four-byte
    // pixels, then a 1-bit mask of 32 rows of 4 bytes each.
    ASSERT_EQ(ico.size(), 6u + 16 + 40 + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(u16(0), 0u);
    EXPECT_EQ(u16(2), 1u); // icon
    EXPECT_EQ(u16(4), 1u); // one image
    // The entry's width and height bytes.
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(u16(12), 32u); // bits per pixel
    // The entry gives the image's byte count, everything after the 22 bytes of directory, and its
    // offset, 22.
    EXPECT_EQ(u32(14), ico.size() - 22);
    EXPECT_EQ(u32(18), 22u);
    EXPECT_EQ(u32(22), 40u);
    EXPECT_EQ(u32(26), 32u);
    // The info header's height is 64, twice 32, because it covers the pixels and the mask
    // together.
    EXPECT_EQ(u32(30), 64u);
    const size_t pixels = 22 + 40;
    const size_t mask = pixels + 32 * 32 * 4;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Pixel rows and mask rows are both bottom-up, so row y from the top is stored at 31 -
            // y.
            const size_t at = pixels + (size_t(31 - y) * 32 + size_t(x)) * 4;
            const std::uint32_t argb = u32(at);
            ASSERT_EQ(argb & 0xFFFFFF, bmp.Rgb(x, y)) << x << "," << y;
            ASSERT_EQ(argb >> 24, bmp.Alpha(x, y)) << x << "," << y;
            // Each mask row is 4 bytes; pixel x is bit 7 - x % 8 of byte x / 8, most significant
            // bit first, and a set bit marks a transparent pixel.
            const bool transparent = (ico[mask + size_t(31 - y) * 4 + size_t(x / 8)] >> (7 - x % 8)) & 1;
            ASSERT_EQ(transparent, bmp.Alpha(x, y) == 0) << x << "," << y;
        }
    }
}
