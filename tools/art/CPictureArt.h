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
    // The icon with straight alpha, transparent around the heart, `size` pixels square.
    static std::vector<SRgba> Icon(int size = kIconSize);
    // The sizes of the desktop's icon theme (hicolor) that the package installs.
    static constexpr int kThemeIconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };
};
