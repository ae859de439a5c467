#pragma once

#include <vector>

// A smooth heart as a signed distance field, for the pictures and the icon. In heart units the
// heart is one unit wide, centred on the origin, with its point downwards (y grows downwards).
class CHeartShape {
public:
    static const CHeartShape& Get();

    // Signed distance from (u, v) to the outline in heart units, negative inside.
    double Distance(double u, double v) const;

    // Signed distance in pixels for a heart of the given width centred at (cx, cy).
    double Distance(double x, double y, double cx, double cy, double width) const
    {
        return Distance((x - cx) / width, (y - cy) / width) * width;
    }

private:
    CHeartShape();

    static constexpr int kSize = 224;
    static constexpr double kExtent = 0.75; // the table covers -kExtent .. kExtent both ways
    std::vector<float> m_table;
};
