#pragma once

#include "canvas/DeviceScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

// What every back end shares about block copies, so that a copy between surfaces of different
// scales lands on the same device pixels whichever back end draws it.

// A block transfer: destination, size and source corner.
struct CBlock {
    int x, y, width, height, sx, sy;
};

// Moves the start of a block on one axis to the first position inside both surfaces.
inline void ClipBlockStart(int* at, int* sourceAt, int* length)
{
    if (*at < 0) {
        *sourceAt -= *at;
        *length += *at;
        *at = 0;
    }
    if (*sourceAt < 0) {
        *at -= *sourceAt;
        *length += *sourceAt;
        *sourceAt = 0;
    }
}

// Clipped at the left and top edges of both surfaces, then at their far edges. False when nothing
// is left to copy.
inline bool ClipBlock(CBlock* block, int targetWidth, int targetHeight, int sourceWidth, int sourceHeight)
{
    CBlock& b = *block;
    ClipBlockStart(&b.x, &b.sx, &b.width);
    ClipBlockStart(&b.y, &b.sy, &b.height);
    b.width = std::min({ b.width, targetWidth - b.x, sourceWidth - b.sx });
    b.height = std::min({ b.height, targetHeight - b.y, sourceHeight - b.sy });
    return b.width > 0 && b.height > 0;
}

// For `count` device columns (or rows) from `deviceFirst`, of a block at `logical` and `length`
// logical pixels long on a surface at `scale`, the source's column (or row) each shows.
//
// Each logical pixel of a source at scale 1 covers the device pixels between the device edges of
// its two sides, as a filled rectangle would: the pixels of a heart at 2 are doubled, and at 1.5
// they take one or two device pixels by turns, exactly where a frame around them would. A source at
// another scale is sampled at the centre of each device pixel.
inline void SourceColumns(std::vector<int>* columns, int deviceFirst, int count, int logical, int length,
    int sourceLogical, int sourceLength, double scale, double sourceScale)
{
    columns->resize(static_cast<size_t>(count));
    int* out = columns->data();
    if (sourceScale == 1.0) {
        for (int k = 0; k < length; ++k) {
            const int begin = std::max(DeviceEdge(logical + k, scale), deviceFirst);
            const int end = std::min(DeviceEdge(logical + k + 1, scale), deviceFirst + count);
            for (int d = begin; d < end; ++d)
                out[d - deviceFirst] = sourceLogical + k;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const double at = ((deviceFirst + i + 0.5) / scale - logical + sourceLogical) * sourceScale;
            out[i] = static_cast<int>(std::floor(at));
        }
    }
    for (int i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], 0, sourceLength - 1);
}
