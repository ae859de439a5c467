/*
 * Builds a grid of signed distances to a heart outline once, then answers distance queries by
 * bilinear interpolation over that grid. Outline samples the curve as a 360-point closed polygon.
 * The constructor takes each grid point's distance to the nearest polygon segment and makes it
 * negative when the even-odd test puts the point inside. Get hands out a single instance built on
 * first use, so the 224 x 224 grid times 360 segments of work is paid only once.
 */
#include "tools/art/CHeartShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct SPoint {
    double x;
    double y;
};

// The classic heart curve, scaled to one unit wide and centred between its top and its point.
std::vector<SPoint> Outline()
{
    constexpr int kSteps = 360;
    std::vector<SPoint> points;
    points.reserve(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        const double t = 2 * std::numbers::pi * i / kSteps;
        const double s = std::sin(t);
        const double x = 16 * s * s * s;
        const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        points.push_back({ x, y });
    }
    double top = 0;
    double bottom = 0;
    for (const SPoint& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Shifting by the midpoint of the highest and lowest points puts the heart's vertical centre
    // at the origin.
    const double middle = (top + bottom) / 2;
    for (SPoint& p : points)
        p = { p.x / 32, (p.y - middle) / 32 };
    return points;
}

double SegmentDistance(SPoint p, SPoint a, SPoint b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The projection parameter is clamped to the segment, so a point beyond either end measures to
    // that endpoint.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool InsidePolygon(SPoint p, const std::vector<SPoint>& poly)
{
    bool inside = false;
    // Even-odd ray test: j trails i, so the closing edge from the last point to the first is
    // included, and each edge crossed to the right of p flips the result.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y)
            && p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

} // namespace

const CHeartShape& CHeartShape::Get()
{
    static const CHeartShape shape;
    return shape;
}

CHeartShape::CHeartShape()
    : m_table(kSize * kSize)
{
    const std::vector<SPoint> outline = Outline();
    for (int j = 0; j < kSize; ++j) {
        for (int i = 0; i < kSize; ++i) {
            // Grid points run from -0.75 at index 0 to 0.75 at index 223, about 0.0067 heart units
            // apart.
            const SPoint p { -kExtent + 2 * kExtent * i / (kSize - 1),
                -kExtent + 2 * kExtent * j / (kSize - 1) };
            double best = 1e9;
            for (std::size_t k = 0; k < outline.size(); ++k)
                best = std::min(best, SegmentDistance(p, outline[k], outline[(k + 1) % outline.size()]));
            m_table[j * kSize + i] = static_cast<float>(InsidePolygon(p, outline) ? -best : best);
        }
    }
}

double CHeartShape::Distance(double u, double v) const
{
    // This maps -kExtent..kExtent onto 0..223; u 0 gives fx 111.5.
    const double fx = (u + kExtent) / (2 * kExtent) * (kSize - 1);
    const double fy = (v + kExtent) / (2 * kExtent) * (kSize - 1);
    if (fx < 0 || fy < 0 || fx > kSize - 1 || fy > kSize - 1) {
        // Beyond the table: far enough outside for every use, growing with the distance.
        return std::max(std::abs(u), std::abs(v)) - 0.5;
    }
    // Clamping keeps i + 1 in the table when fx is exactly 223; tx then becomes 1 and the last
    // column is used.
    const int i = std::min(static_cast<int>(fx), kSize - 2);
    const int j = std::min(static_cast<int>(fy), kSize - 2);
    const double tx = fx - i;
    const double ty = fy - j;
    auto at = [this](int x, int y) { return static_cast<double>(m_table[y * kSize + x]); };
    // Interpolates along x in the two neighbouring rows, then between those results by ty.
    const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * tx;
    const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tx;
    return top + (bottom - top) * ty;
}
