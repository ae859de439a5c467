#pragma once

#include "canvas/Types.h"

#include <algorithm>
#include <climits>
#include <cmath>

// A surface drawn at `scale` device pixels per logical pixel. Logical coordinates go to the nearest
// device edge, so rectangles that meet in logical coordinates still meet on the device, without a
// gap or an overlap, and a one-pixel line is as wide as the scaled pixel it covers (at 1.5, one or
// two device pixels by turns). At scale 1 every coordinate is its own device edge.
inline int DeviceEdge(int logical, double scale)
{
    const double edge = std::floor(logical * scale + 0.5);
    return static_cast<int>(std::clamp(edge, double(INT_MIN / 2), double(INT_MAX / 2)));
}

inline RECT DeviceRect(const RECT& rc, double scale)
{
    return RECT { DeviceEdge(rc.left, scale), DeviceEdge(rc.top, scale), DeviceEdge(rc.right, scale),
        DeviceEdge(rc.bottom, scale) };
}

// The smallest logical coordinate whose device edge is at `device` or beyond: the logical size of a
// surface `device` pixels wide.
inline int LogicalExtent(int device, double scale)
{
    return static_cast<int>(std::ceil((device - 0.5) / scale));
}
