/*
 * Rectangle helpers for clipping: an intersection takes the larger near edges and smaller far
 * edges, and emptiness catches inverted results.
 */
#pragma once

#include "canvas/Types.h"

#include <algorithm>
#include <climits>

// A rectangle larger than any surface: no clipping.
constexpr RECT kUnboundedRect { INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4 };

inline RECT Intersection(const RECT& a, const RECT& b)
{
    return RECT { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

inline bool IsEmptyRect(const RECT& rc)
{
    // An intersection of disjoint rectangles, e.g. left 10, right 5, counts as empty.
    return rc.right <= rc.left || rc.bottom <= rc.top;
}
