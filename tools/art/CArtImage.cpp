/*
 * Holds a picture as floating-point RGB that painting calls blend into, and only at the end rounds
 * it to 8-bit channels and hands it to the 24-bit BMP encoder. Shapes are given as signed distance
 * functions: PaintShape turns each pixel centre's distance into a coverage, and Blend mixes the
 * colour in by alpha times that coverage. Pixels are stored row by row, at index y * width + x.
 */
#include "tools/art/CArtImage.h"

#include <algorithm>
#include <cmath>

SColour Mix(const SColour& a, const SColour& b, double t)
{
    // Linear interpolation, not clamped here: t 0 gives a, t 1 gives b. Blend caps t at 1.
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

CArtImage::CArtImage(int width, int height, SColour fill)
    : m_nWidth(width)
    , m_nHeight(height)
    , m_pixels(static_cast<std::size_t>(width) * height, fill)
{
}

void CArtImage::Fill(const std::function<SColour(double x, double y)>& paint)
{
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x)
            m_pixels[Index(x, y)] = paint(x + 0.5, y + 0.5);
}

void CArtImage::Blend(int x, int y, const SColour& colour, double alpha)
{
    // Pixels off the image and non-positive alpha are ignored, so callers may paint shapes that
    // run past the edges.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || alpha <= 0)
        return;
    SColour& pixel = m_pixels[Index(x, y)];
    pixel = Mix(pixel, colour, std::min(alpha, 1.0));
}

void CArtImage::PaintShape(int left, int top, int right, int bottom, const Shape& shape,
    const SColour& colour, double alpha, double feather)
{
    PaintShape(
        left, top, right, bottom, shape, [&colour](double, double) { return colour; }, alpha, feather);
}

void CArtImage::PaintShape(int left, int top, int right, int bottom, const Shape& shape,
    const std::function<SColour(double x, double y)>& colour, double alpha, double feather)
{
    // Clipping the box to the image keeps the loops in range, so a box partly or wholly outside is
    // fine.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_nWidth);
    bottom = std::min(bottom, m_nHeight);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            // On the edge the distance is 0 and the coverage is 0.5. With feather 1, a centre 0.5
            // px inside gives 1 and 0.5 px outside gives 0, while feather 2 spreads the same ramp
            // over two pixels.
            const double coverage = std::clamp(0.5 - shape(cx, cy) / feather, 0.0, 1.0);
            if (coverage > 0)
                Blend(x, y, colour(cx, cy), alpha * coverage);
        }
    }
}

std::vector<SRgb> CArtImage::ToRgb() const
{
    // A fixed xorshift sequence: the dither breaks up gradient bands and the files come out the
    // same at every run.
    std::uint32_t state = 0x9E3779B9u;
    auto noise = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 16 bits map to an offset in [-0.5, 0.5).
        return (state & 0xFFFF) / 65536.0 - 0.5;
    };
    auto channel = [&noise](double v) {
        // The offset added is within ±0.4: 100.3 becomes 101 when the offset is at least 0.2, and
        // 100 otherwise. Results are clamped to 0..255.
        return static_cast<std::uint8_t>(std::clamp(std::floor(v + 0.5 + noise() * 0.8), 0.0, 255.0));
    };
    std::vector<SRgb> out;
    out.reserve(m_pixels.size());
    for (const SColour& c : m_pixels) {
        // Each channel draws the next noise value, so the order r, g, b and the pixel order fix
        // the output bytes.
        const std::uint8_t r = channel(c.r);
        const std::uint8_t g = channel(c.g);
        const std::uint8_t b = channel(c.b);
        out.push_back({ r, g, b });
    }
    return out;
}

std::vector<std::uint8_t> CArtImage::EncodeBmp() const
{
    return CBmpWriter::Encode24(m_nWidth, m_nHeight, ToRgb());
}
