#pragma once

#include "tools/art/CArtImage.h"
#include "tools/art/CBmpWriter.h"

#include <vector>

// The title picture, the three question backdrops and the program icon.
class CPictureArt {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static constexpr int kIconSize = 32;

    // Picture 0 is the title, 1 to 3 the backdrops.
    static CArtImage Picture(int index);
    // The icon with straight alpha, transparent around the heart.
    static std::vector<SRgba> Icon();
};
