#include "tools/art/CHeartSheet.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

// Tones of one coloured heart; 0 is outside the heart.
enum Tone : std::uint8_t { TONE_NONE, TONE_OUTLINE, TONE_FILL, TONE_LIGHT, TONE_HIGHLIGHT, TONE_SHADE };
constexpr int kToneCount = 5;

constexpr int kFaceWidth = 15;
constexpr int kFaceHeight = 14; // cell rows 1 to 14
constexpr int kCentre = 7;

// The full-face heart, drawn by hand: O outline, f fill, l light, H highlight, s shade.
// Light comes from the upper left.
constexpr std::array<std::string_view, kFaceHeight> kFace = {
    "..OOO.....OOO..",
    ".OlHlO...OlllO.",
    "OlHHllO.OlfffsO",
    "OlHlfffOffffffO",
    "OllffffffffffsO",
    "OlfffffffffffsO",
    "OfffffffffffssO",
    ".OfffffffffssO.",
    "..OffffffffsO..",
    "...OfffffssO...",
    "....OffffsO....",
    ".....OfssO.....",
    "......OsO......",
    ".......O.......",
};

struct SHeartColour {
    SRgb fill;
    SRgb outline;
};

// Fill and outline of rows 1 to 6: light blue, blue, green, yellow, orange, red.
constexpr std::array<SHeartColour, 6> kColours = { {
    { { 70, 175, 255 }, { 0, 73, 127 } },
    { { 45, 80, 235 }, { 6, 21, 121 } },
    { { 70, 200, 60 }, { 27, 105, 22 } },
    { { 255, 225, 40 }, { 128, 111, 0 } },
    { { 255, 150, 30 }, { 127, 73, 0 } },
    { { 240, 35, 45 }, { 127, 0, 0 } },
} };

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 1;

std::uint8_t PaletteIndex(int row, Tone tone)
{
    return static_cast<std::uint8_t>(2 + (row - 1) * kToneCount + tone - 1);
}

SRgb Mix(SRgb a, SRgb b, double t)
{
    auto channel = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return { channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b) };
}

SRgb ToneColour(const SHeartColour& c, Tone tone)
{
    // Highlights stop short of white: a white pixel inside the heart would let the backdrop
    // show through when the cell is drawn over its mask.
    constexpr SRgb white { 255, 255, 255 };
    switch (tone) {
    case TONE_OUTLINE:
        return c.outline;
    case TONE_LIGHT:
        return Mix(c.fill, white, 0.3);
    case TONE_HIGHLIGHT:
        return Mix(c.fill, white, 0.7);
    case TONE_SHADE:
        return Mix(c.fill, c.outline, 0.35);
    default:
        return c.fill;
    }
}

Tone ToneOf(char c)
{
    switch (c) {
    case 'O':
        return TONE_OUTLINE;
    case 'f':
        return TONE_FILL;
    case 'l':
        return TONE_LIGHT;
    case 'H':
        return TONE_HIGHLIGHT;
    case 's':
        return TONE_SHADE;
    default:
        return TONE_NONE;
    }
}

// Tones of one 16 x 16 cell, row by row.
using CellTones = std::vector<std::uint8_t>;

CellTones FaceTones()
{
    CellTones cell(CHeartSheet::kCell * CHeartSheet::kCell, TONE_NONE);
    for (int y = 0; y < kFaceHeight; ++y)
        for (int x = 0; x < kFaceWidth; ++x)
            cell[(y + 1) * CHeartSheet::kCell + x] = ToneOf(kFace[y][x]);
    return cell;
}

bool Inside(const CellTones& cell, int x, int y)
{
    return x >= 0 && y >= 0 && x < CHeartSheet::kCell && y < CHeartSheet::kCell
        && cell[y * CHeartSheet::kCell + x] != TONE_NONE;
}

// A pixel of the heart that touches the outside (sideways or vertically) belongs to the outline,
// so every squeezed view keeps a closed one-pixel outline.
void Reoutline(CellTones& cell)
{
    const CellTones before = cell;
    for (int y = 0; y < CHeartSheet::kCell; ++y) {
        for (int x = 0; x < CHeartSheet::kCell; ++x) {
            std::uint8_t& tone = cell[y * CHeartSheet::kCell + x];
            if (tone == TONE_NONE)
                continue;
            const bool border = !Inside(before, x - 1, y) || !Inside(before, x + 1, y)
                || !Inside(before, x, y - 1) || !Inside(before, x, y + 1);
            if (border)
                tone = TONE_OUTLINE;
            else if (tone == TONE_OUTLINE)
                tone = TONE_FILL;
        }
    }
}

// The face squeezed horizontally into the columns left .. left + width - 1: a target pixel belongs
// to the heart when at least half of the source span it covers does, and takes the tone at the
// middle of that span. A row the heart touches keeps at least its best covered pixel, so the
// turning heart keeps its height and its point.
CellTones Squeeze(const CellTones& face, int left, int width)
{
    CellTones cell(face.size(), TONE_NONE);
    const double scale = static_cast<double>(kFaceWidth) / width;
    for (int y = 1; y <= kFaceHeight; ++y) {
        int best = -1;
        double bestCovered = 0;
        bool any = false;
        for (int i = 0; i < width; ++i) {
            const double from = i * scale;
            const double to = (i + 1) * scale;
            double covered = 0;
            for (int sx = static_cast<int>(from); sx < kFaceWidth && sx < to; ++sx) {
                if (Inside(face, sx, y))
                    covered += std::min<double>(to, sx + 1) - std::max<double>(from, sx);
            }
            if (covered > bestCovered) {
                bestCovered = covered;
                best = i;
            }
            if (covered * 2 < scale)
                continue;
            any = true;
            cell[y * CHeartSheet::kCell + left + i] = TONE_FILL;
        }
        if (!any && best >= 0)
            cell[y * CHeartSheet::kCell + left + best] = TONE_FILL;
        for (int i = 0; i < width; ++i) {
            std::uint8_t& target = cell[y * CHeartSheet::kCell + left + i];
            const int middle = std::min(kFaceWidth - 1, static_cast<int>((i + 0.5) * scale));
            const std::uint8_t tone = face[y * CHeartSheet::kCell + middle];
            if (target != TONE_NONE && tone != TONE_NONE)
                target = tone;
        }
    }
    Reoutline(cell);
    return cell;
}

CellTones Mirror(const CellTones& source, int axisSum)
{
    CellTones cell(source.size(), TONE_NONE);
    for (int y = 0; y < CHeartSheet::kCell; ++y)
        for (int x = 0; x < CHeartSheet::kCell; ++x)
            if (int mx = axisSum - x; mx >= 0 && mx < CHeartSheet::kCell)
                cell[y * CHeartSheet::kCell + mx] = source[y * CHeartSheet::kCell + x];
    return cell;
}

// Seen edge-on the heart is a line one pixel wide through its centre, as tall as the heart.
CellTones EdgeOn(const CellTones& face)
{
    CellTones cell(face.size(), TONE_NONE);
    for (int y = 0; y < CHeartSheet::kCell; ++y) {
        bool any = false;
        for (int x = 0; x < CHeartSheet::kCell; ++x)
            any = any || Inside(face, x, y);
        if (any)
            cell[y * CHeartSheet::kCell + kCentre] = TONE_OUTLINE;
    }
    return cell;
}

} // namespace

CHeartSheet::CHeartSheet()
    : m_palette(256, SRgb {})
    , m_indexes(kWidth * kHeight, kBlack)
{
    m_palette[kBlack] = { 0, 0, 0 };
    m_palette[kWhite] = { 255, 255, 255 };
    for (int row = 1; row < kRows; ++row)
        for (int tone = TONE_OUTLINE; tone <= kToneCount; ++tone)
            m_palette[PaletteIndex(row, static_cast<Tone>(tone))]
                = ToneColour(kColours[row - 1], static_cast<Tone>(tone));

    const CellTones face = FaceTones();
    // The view turned further shows the heart from its other side: the mirror image of view 2
    // (columns 3 to 12), so it spans columns 2 to 11 with the light still from the upper left.
    const CellTones turned = Squeeze(face, 3, 10);
    CellTones back = Mirror(turned, 14);
    const CellTones backTones = Squeeze(face, 2, 10);
    for (std::size_t i = 0; i < back.size(); ++i)
        if (back[i] != TONE_NONE && back[i] != TONE_OUTLINE)
            back[i] = backTones[i] == TONE_NONE || backTones[i] == TONE_OUTLINE ? std::uint8_t { TONE_FILL }
                                                                                : backTones[i];

    DrawView(0, face);
    DrawView(1, Squeeze(face, 1, 13));
    DrawView(2, turned);
    DrawView(3, EdgeOn(face));
    DrawView(4, back);
}

void CHeartSheet::DrawView(int column, const std::vector<std::uint8_t>& tones)
{
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const Tone tone = static_cast<Tone>(tones[y * kCell + x]);
            const int px = column * kCell + x;
            m_indexes[y * kWidth + px] = tone == TONE_NONE ? kBlack : kWhite;
            for (int row = 1; row < kRows; ++row)
                m_indexes[(row * kCell + y) * kWidth + px]
                    = tone == TONE_NONE ? kWhite : PaletteIndex(row, tone);
        }
    }
}

std::vector<std::uint8_t> CHeartSheet::EncodeBmp() const
{
    std::vector<SRgb> used(m_palette.begin(), m_palette.begin() + 2 + (kRows - 1) * kToneCount);
    return CBmpWriter::Encode8(kWidth, kHeight, m_indexes, used);
}
