#pragma once

#include "tools/art/CBmpWriter.h"

#include <cstdint>
#include <vector>

// PNG files for the desktop's icon theme, which takes no BMP. Pixels are given top-down, row by row,
// with straight alpha.
class CPngWriter {
public:
    static std::vector<std::uint8_t> EncodeRgba(int width, int height, const std::vector<SRgba>& pixels);
};
