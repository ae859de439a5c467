#include "tools/art/CPictureArt.h"

#include "tools/art/CHeartShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace {

constexpr SColour kWhite { 255, 255, 255 };

// Decorations are scattered by a fixed sequence, so every run paints the same pictures.
class CScatter {
public:
    explicit CScatter(std::uint32_t seed)
        : m_nState(seed)
    {
    }
    double Next()
    {
        m_nState = m_nState * 1664525u + 1013904223u;
        return (m_nState >> 8) / 16777216.0;
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint32_t m_nState;
};

double Smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A colour along stops placed evenly from t = 0 to 1.
SColour Ramp(std::initializer_list<SColour> stops, double t)
{
    const std::vector<SColour> s(stops);
    t = std::clamp(t, 0.0, 1.0) * (s.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(t), s.size() - 2);
    return Mix(s[i], s[i + 1], Smooth(t - i));
}

void Heart(CArtImage& image, double cx, double cy, double width, const SColour& colour, double alpha,
    double feather = 1.0)
{
    const CHeartShape& shape = CHeartShape::Get();
    const int margin = static_cast<int>(width * 0.6 + feather * 2) + 2;
    image.PaintShape(
        static_cast<int>(cx) - margin, static_cast<int>(cy) - margin, static_cast<int>(cx) + margin,
        static_cast<int>(cy) + margin,
        [&](double x, double y) { return shape.Distance(x, y, cx, cy, width); }, colour, alpha, feather);
}

// A heart drawn as a ring of the given thickness.
void HeartRing(CArtImage& image, double cx, double cy, double width, double thickness, const SColour& colour,
    double alpha)
{
    const CHeartShape& shape = CHeartShape::Get();
    const int margin = static_cast<int>(width * 0.6 + thickness) + 2;
    image.PaintShape(
        static_cast<int>(cx) - margin, static_cast<int>(cy) - margin, static_cast<int>(cx) + margin,
        static_cast<int>(cy) + margin,
        [&](double x, double y) { return std::abs(shape.Distance(x, y, cx, cy, width)) - thickness / 2; },
        colour, alpha);
}

void Disc(CArtImage& image, double cx, double cy, double radius, const SColour& colour, double alpha,
    double feather = 1.0)
{
    const int margin = static_cast<int>(radius + feather * 2) + 2;
    image.PaintShape(
        static_cast<int>(cx) - margin, static_cast<int>(cy) - margin, static_cast<int>(cx) + margin,
        static_cast<int>(cy) + margin,
        [&](double x, double y) { return std::hypot(x - cx, y - cy) - radius; }, colour, alpha, feather);
}

// Out-of-focus lights: soft discs with a slightly brighter rim.
void Bokeh(CArtImage& image, CScatter& scatter, int count, double left, double top, double right,
    double bottom, double minRadius, double maxRadius, std::initializer_list<SColour> colours,
    double minAlpha, double maxAlpha)
{
    const std::vector<SColour> palette(colours);
    for (int i = 0; i < count; ++i) {
        const double cx = scatter.Between(left, right);
        const double cy = scatter.Between(top, bottom);
        const double r = scatter.Between(minRadius, maxRadius);
        const SColour& c
            = palette[static_cast<std::size_t>(scatter.Next() * palette.size()) % palette.size()];
        const double alpha = scatter.Between(minAlpha, maxAlpha);
        Disc(image, cx, cy, r, c, alpha, std::max(1.0, r * 0.12));
        const int margin = static_cast<int>(r) + 3;
        image.PaintShape(
            static_cast<int>(cx) - margin, static_cast<int>(cy) - margin, static_cast<int>(cx) + margin,
            static_cast<int>(cy) + margin,
            [&](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r + 1.5) - 0.8; }, c,
            alpha * 0.6, 1.2);
    }
}

// A strip of lace: a solid band of the given depth, scallops of the given radius beyond it with
// picots on their rims, an eyelet in every scallop and small holes through the band. along runs
// along the edge; across is 0 on the line through the scallops' centres, negative into the band
// and positive towards the scallops' tips.
double LaceDistance(double along, double across, double radius, double bandDepth)
{
    const double period = radius * 2;
    const double k = std::floor(along / period);
    const double centre = (k + 0.5) * period;
    const double band = std::max(-bandDepth - across, across);
    const double scallop = std::hypot(along - centre, across) - radius;
    // Tiny picots along the rim of each scallop.
    const double angle = std::atan2(across, along - centre);
    const double picotAngle = std::round(angle / (std::numbers::pi / 5)) * (std::numbers::pi / 5);
    const double picot
        = std::hypot(along - centre - std::cos(picotAngle) * radius, across - std::sin(picotAngle) * radius)
        - radius * 0.16;
    double shape = std::min({ band, scallop, across > 0 ? picot : 1e9 });
    const double eyelet = std::hypot(along - centre, across - radius * 0.4) - radius * 0.24;
    const double hole = std::hypot(along - (k + 1) * period, across + bandDepth * 0.5) - bandDepth * 0.18;
    const double dot = std::hypot(along - centre, across + bandDepth * 0.5) - bandDepth * 0.1;
    shape = std::max({ shape, -eyelet, -hole, -dot });
    return shape;
}

// The way a lace edge's scallops point.
enum class LaceTips { Up, Down, Left, Right };

// Lace along the line y = edge (tips up or down) or x = edge (tips left or right) across the whole
// picture; offset shifts the scallops along the edge.
void Lace(CArtImage& image, double edge, LaceTips tips, double radius, double bandDepth,
    const SColour& colour, double alpha, double offset = 0)
{
    const bool forward = tips == LaceTips::Down || tips == LaceTips::Right;
    const int from = static_cast<int>(forward ? edge - bandDepth - 2 : edge - radius * 1.3 - 2);
    const int to = static_cast<int>(forward ? edge + radius * 1.3 + 2 : edge + bandDepth + 2);
    const bool horizontal = tips == LaceTips::Up || tips == LaceTips::Down;
    auto distance = [&](double x, double y) {
        const double along = (horizontal ? x : y) + offset;
        const double position = horizontal ? y : x;
        return LaceDistance(along, forward ? position - edge : edge - position, radius, bandDepth);
    };
    if (horizontal)
        image.PaintShape(0, from, image.Width(), to, distance, colour, alpha);
    else
        image.PaintShape(from, 0, to, image.Height(), distance, colour, alpha);
}

// A four-pointed twinkle: two thin crossed diamonds over a soft glow.
void Sparkle(CArtImage& image, double cx, double cy, double radius, double alpha)
{
    Disc(image, cx, cy, radius * 0.45, kWhite, alpha * 0.35, radius * 0.5);
    const int margin = static_cast<int>(radius) + 2;
    auto diamond = [&](double x, double y, double a, double b) {
        return (std::abs(x - cx) / a + std::abs(y - cy) / b - 1) * std::min(a, b);
    };
    image.PaintShape(
        static_cast<int>(cx) - margin, static_cast<int>(cy) - margin, static_cast<int>(cx) + margin,
        static_cast<int>(cy) + margin,
        [&](double x, double y) {
            return std::min(
                diamond(x, y, radius * 0.16 + 0.6, radius), diamond(x, y, radius, radius * 0.16 + 0.6));
        },
        kWhite, alpha);
}

// A faint lattice of small hearts, every other row shifted by half a step.
void HeartLattice(CArtImage& image, double top, double bottom, double step, double width,
    const SColour& colour, double alpha)
{
    int row = 0;
    for (double y = top; y < bottom; y += step * 0.5, ++row)
        for (double x = (row % 2) * step / 2; x < image.Width() + step; x += step)
            Heart(image, x, y, width, colour, alpha);
}

// The title: a deep rose ribbon edged with lace carries the title's pale glyphs; below it warm
// lights drift over a rose ground that darkens towards the Start button.
CArtImage Title()
{
    CArtImage image(CPictureArt::kWidth, CPictureArt::kHeight);
    image.Fill([](double x, double y) {
        const double t = (x / 630.0) * 0.45 + (y / 460.0) * 0.55;
        SColour c = Ramp({ { 255, 226, 234 }, { 246, 180, 203 }, { 214, 110, 150 }, { 140, 46, 98 } }, t);
        // A darker pool behind the button and the turning heart.
        const double pool = 1 - Smooth(std::hypot((x - 540) / 1.3, y - 400) / 260);
        return Mix(c, { 96, 26, 72 }, pool * 0.75);
    });
    CScatter scatter(20261217);
    Bokeh(image, scatter, 34, -20, 120, 660, 470, 8, 34, { kWhite, { 255, 214, 228 }, { 255, 236, 200 } },
        0.08, 0.22);
    // A large soft heart glowing in the middle of the picture.
    Heart(image, 250, 262, 250, { 255, 236, 242 }, 0.22, 26);
    HeartRing(image, 250, 262, 232, 2.0, kWhite, 0.35);
    HeartRing(image, 250, 262, 214, 1.0, kWhite, 0.22);
    for (int i = 0; i < 14; ++i) {
        const double x = scatter.Between(330, 620);
        const double y = scatter.Between(140, 300);
        Heart(image, x, y, scatter.Between(10, 22), { 255, 240, 246 }, scatter.Between(0.25, 0.5));
    }

    // The ribbon behind the glyphs.
    constexpr double ribbonTop = 26;
    constexpr double ribbonBottom = 122;
    image.PaintShape(
        0, 0, image.Width(), 140, [&](double, double y) { return std::max(ribbonTop - y, y - ribbonBottom); },
        [&](double x, double y) {
            const double across = (y - ribbonTop) / (ribbonBottom - ribbonTop);
            const SColour base = Ramp({ { 176, 40, 96 }, { 128, 28, 84 }, { 150, 34, 92 } }, x / 630.0);
            // A soft sheen along the upper third gives the ribbon satin.
            const double sheen = std::exp(-std::pow((across - 0.28) / 0.16, 2)) * 0.16;
            return Mix(Mix(base, { 92, 18, 64 }, across * 0.35), kWhite, sheen);
        },
        1.0);
    HeartLattice(image, 40, 118, 44, 7, { 255, 170, 205 }, 0.12);
    Lace(image, ribbonTop, LaceTips::Up, 8, 5, { 255, 246, 250 }, 0.92);
    Lace(image, ribbonBottom, LaceTips::Down, 8, 5, { 255, 246, 250 }, 0.92, 8);
    // A fine stitched line inside each lace edge.
    for (double x = 2; x < image.Width(); x += 6) {
        Disc(image, x, ribbonTop + 6, 1.1, { 255, 214, 232 }, 0.6);
        Disc(image, x + 3, ribbonBottom - 6, 1.1, { 255, 214, 232 }, 0.6);
    }

    for (auto [x, y, r] :
        { std::tuple { 352.0, 58.0, 7.0 }, { 436.0, 92.0, 5.0 }, { 520.0, 52.0, 8.0 }, { 590.0, 88.0, 5.0 },
            { 128.0, 94.0, 5.0 }, { 150.0, 170.0, 7.0 }, { 372.0, 226.0, 6.0 }, { 250.0, 142.0, 5.0 } })
        Sparkle(image, x, y, r, 0.85);

    // A soft light behind the turning heart above the Start button.
    Disc(image, 478, 326, 16, { 255, 222, 236 }, 0.55, 14);
    // Lace along the foot of the picture.
    Lace(image, 452, LaceTips::Up, 6, 10, { 255, 226, 238 }, 0.5);
    return image;
}

// Pink with a lattice of faint hearts: pale above, where the question text runs, the colour
// gathering in the margins around the white panel, and a rose band edged with lace at the foot.
CArtImage Backdrop1()
{
    CArtImage image(CPictureArt::kWidth, CPictureArt::kHeight);
    image.Fill([](double x, double y) {
        const SColour c = Ramp({ { 255, 248, 251 }, { 255, 240, 246 }, { 250, 214, 228 } }, y / 470.0);
        const double edge = Smooth((std::abs(x - 315) - 250) / 80);
        return Mix(c, { 244, 196, 214 }, edge * 0.5);
    });
    HeartLattice(image, 14, 470, 36, 8, { 246, 196, 214 }, 0.28);
    // A band of deeper rose under the panel, edged with white lace.
    image.PaintShape(
        0, 405, image.Width(), image.Height(), [](double, double y) { return 420 - y; },
        [](double x, double y) {
            return Ramp({ { 232, 142, 176 }, { 214, 112, 152 } }, (y - 420) / 50 + x / 2000);
        },
        1.0);
    Lace(image, 420, LaceTips::Up, 8, 4, kWhite, 0.95);
    for (double x = 12; x < image.Width(); x += 24)
        Heart(image, x, 445, 10, { 255, 232, 240 }, 0.7);
    return image;
}

// A bow tied on a ribbon: two tails, two loops with a darker rim and fold, and the knot.
void Bow(CArtImage& image, double bx, double by)
{
    constexpr SColour satin { 214, 66, 104 };
    constexpr SColour rim { 150, 30, 66 };
    const int left = static_cast<int>(bx) - 32;
    const int top = static_cast<int>(by) - 20;
    const int right = static_cast<int>(bx) + 32;
    const int bottom = static_cast<int>(by) + 32;
    for (int side : { -1, 1 }) {
        auto tail = [&](double x, double y) {
            const double ax = bx + side * 2;
            const double ay = by + 2;
            const double dx = side * 12;
            const double dy = 22;
            const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(x - ax - t * dx, y - ay - t * dy) - 3.6;
        };
        image.PaintShape(left, top, right, bottom, tail, rim, 1.0);
        image.PaintShape(
            left, top, right, bottom, [&](double x, double y) { return tail(x, y) + 1; }, satin, 1.0);
    }
    for (int side : { -1, 1 }) {
        const double cx = bx + side * 13;
        const double cy = by - 3;
        auto loop = [&](double x, double y) { return (std::hypot((x - cx) / 13, (y - cy) / 8.5) - 1) * 8.5; };
        image.PaintShape(left, top, right, bottom, loop, rim, 1.0);
        image.PaintShape(
            left, top, right, bottom, [&](double x, double y) { return loop(x, y) + 1.2; },
            [&](double x, double y) {
                const double outward = std::clamp(((x - bx) * side) / 26, 0.0, 1.0);
                return Mix(Mix(satin, { 255, 200, 214 }, outward * 0.45), { 160, 34, 70 },
                    Smooth((y - cy) / 9) * 0.3);
            },
            1.0);
        Disc(image, bx + side * 8, by - 2, 4.2, rim, 0.45, 1.5);
    }
    Disc(image, bx, by - 1, 5.5, rim, 1.0);
    Disc(image, bx, by - 1, 4.5, satin, 1.0);
    Disc(image, bx - 1.5, by - 2.5, 1.8, { 255, 200, 214 }, 0.7, 1.2);
}

// Cream and peach with polka dots, warm lights along the foot and a satin ribbon.
CArtImage Backdrop2()
{
    CArtImage image(CPictureArt::kWidth, CPictureArt::kHeight);
    image.Fill([](double x, double y) {
        const SColour c = Ramp({ { 255, 251, 244 }, { 255, 244, 232 }, { 255, 222, 200 } }, y / 470.0);
        // Warmer margins beside the panel, so that the white panel reads as a card.
        const double edge = Smooth((std::abs(x - 315) - 260) / 70);
        return Mix(c, { 252, 204, 178 }, edge * 0.6);
    });
    for (int row = 0; row * 24 < image.Height() + 24; ++row)
        for (int col = 0; col * 24 < image.Width() + 24; ++col)
            Disc(image, col * 24 + (row % 2) * 12, row * 24 + 6, 3.2, { 250, 210, 190 }, 0.3);
    CScatter scatter(7);
    Bokeh(image, scatter, 40, -10, 380, 650, 480, 10, 30,
        { { 255, 170, 140 }, { 255, 200, 120 }, { 255, 150, 170 }, kWhite }, 0.15, 0.35);
    // A satin ribbon across the foot, with a sheen along its middle.
    image.PaintShape(
        0, 410, image.Width(), 460, [](double, double y) { return std::abs(y - 436) - 9; },
        [](double x, double y) {
            const double sheen = std::exp(-std::pow((y - 433) / 3.5, 2)) * 0.35;
            return Mix(Ramp({ { 236, 104, 120 }, { 222, 84, 110 } }, x / 630), kWhite, sheen);
        },
        1.0);
    for (double x = 4; x < image.Width(); x += 8) {
        Disc(image, x, 428.5, 0.9, { 255, 220, 220 }, 0.8);
        Disc(image, x, 443.5, 0.9, { 255, 220, 220 }, 0.8);
    }
    Bow(image, 560, 436);
    return image;
}

// Lavender gingham with lace down both sides and a garland of hearts at the foot.
CArtImage Backdrop3()
{
    CArtImage image(CPictureArt::kWidth, CPictureArt::kHeight);
    image.Fill([](double x, double y) {
        const SColour c = Ramp({ { 252, 248, 255 }, { 246, 238, 252 }, { 236, 220, 246 } }, y / 470.0);
        // Two sets of soft stripes cross into a gingham check.
        const double across = std::fmod(x, 32) < 12 ? 1 : 0;
        const double down = std::fmod(y, 32) < 12 ? 1 : 0;
        return Mix(c, { 228, 206, 240 }, (across + down) * 0.22);
    });
    Lace(image, 8, LaceTips::Right, 7, 6, kWhite, 0.95);
    Lace(image, 622, LaceTips::Left, 7, 6, kWhite, 0.95);
    // The garland: a string that sags between pins, hearts hanging from it.
    auto stringY = [](double x) { return 424 + 10 * std::pow(std::sin(std::numbers::pi * x / 210), 2); };
    image.PaintShape(
        0, 418, image.Width(), 440, [&](double x, double y) { return std::abs(y - stringY(x)) - 0.6; },
        { 170, 120, 170 }, 0.9);
    const SColour colours[] = { { 236, 80, 130 }, { 250, 150, 180 }, { 200, 90, 170 }, { 246, 110, 120 } };
    int i = 0;
    for (double x = 24; x < 620; x += 30, ++i) {
        const double y = stringY(x) + 12;
        Heart(image, x, y, 17, colours[i % 4], 1.0);
        Heart(image, x - 3, y - 3, 4, kWhite, 0.55, 1.5);
    }
    return image;
}

} // namespace

CArtImage CPictureArt::Picture(int index)
{
    switch (index) {
    case 0:
        return Title();
    case 1:
        return Backdrop1();
    case 2:
        return Backdrop2();
    default:
        return Backdrop3();
    }
}

std::vector<SRgba> CPictureArt::Icon(int size)
{
    // The heart of the red row of the heart image, smooth and larger: fill, darker outline and a
    // highlight towards the upper left. Drawn at each size from the shape itself, so the large icons
    // of a desktop are as sharp as the small one; the measures are those of 32 pixels, scaled.
    const CHeartShape& shape = CHeartShape::Get();
    constexpr SColour outline { 127, 0, 0 };
    const double scale = size / 32.0;
    const double centreX = 16 * scale;
    const double centreY = 16.5 * scale;
    const double width = 31 * scale;
    // The outline grows more slowly than the heart, so the large icons do not look heavy; thinner
    // than a pixel and it would vanish from the smallest.
    const double outlineWidth = std::max(1.6 * std::pow(scale, 0.75), 1.2);
    std::vector<SRgba> pixels;
    pixels.reserve(static_cast<size_t>(size) * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Four by four samples per pixel give a smooth edge in the alpha channel.
            SColour sum;
            double coverage = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double x = px + (sx + 0.5) / 4;
                    const double y = py + (sy + 0.5) / 4;
                    const double d = shape.Distance(x, y, centreX, centreY, width);
                    if (d > 0)
                        continue;
                    const double light = std::hypot((x - 9.5 * scale) / 1.2, y - 9.5 * scale) / scale;
                    SColour c
                        = Mix({ 250, 60, 92 }, { 196, 20, 50 }, Smooth((x + y - 16 * scale) / (30 * scale)));
                    c = Mix(c, kWhite, (1 - Smooth(light / 4.5)) * 0.75);
                    if (d > -outlineWidth)
                        c = outline;
                    sum = { sum.r + c.r, sum.g + c.g, sum.b + c.b };
                    coverage += 1;
                }
            }
            if (coverage == 0) {
                pixels.push_back({ 255, 255, 255, 0 });
                continue;
            }
            auto channel
                = [coverage](double v) { return static_cast<std::uint8_t>(std::lround(v / coverage)); };
            pixels.push_back({ channel(sum.r), channel(sum.g), channel(sum.b),
                static_cast<std::uint8_t>(std::lround(coverage / 16 * 255)) });
        }
    }
    return pixels;
}
