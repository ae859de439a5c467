#pragma once

#include "tools/art/CBmpWriter.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SColour {
    double r = 0;
    double g = 0;
    double b = 0;
};

SColour Mix(const SColour& a, const SColour& b, double t);

// A picture being painted: colours as floating point so that many translucent layers blend
// without banding; rounded (with a faint deterministic dither) only when encoded.
class CArtImage {
public:
    // Signed distance from a point to a shape's edge in pixels, negative inside.
    using Shape = std::function<double(double x, double y)>;

    CArtImage(int width, int height, SColour fill = { 255, 255, 255 });

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Sets every pixel to paint(x, y), evaluated at the pixel's centre.
    void Fill(const std::function<SColour(double x, double y)>& paint);
    void Blend(int x, int y, const SColour& colour, double alpha);
    // Paints a shape with an anti-aliased edge that fades over feather pixels, visiting only the
    // pixels of the box (left, top, right, bottom; right and bottom excluded).
    void PaintShape(int left, int top, int right, int bottom, const Shape& shape, const SColour& colour,
        double alpha, double feather = 1.0);
    // As PaintShape, with the colour chosen per pixel.
    void PaintShape(int left, int top, int right, int bottom, const Shape& shape,
        const std::function<SColour(double x, double y)>& colour, double alpha, double feather = 1.0);

    std::vector<SRgb> ToRgb() const;
    std::vector<std::uint8_t> EncodeBmp() const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_nWidth + x; }

    int m_nWidth;
    int m_nHeight;
    std::vector<SColour> m_pixels;
};
