#pragma once

#include "tools/art/CBmpWriter.h"

#include <cstdint>
#include <vector>

// The heart image: a 5 x 7 grid of 16 x 16 cells, 8 bits per pixel. Row 0 holds the masks (white
// heart on black), rows 1 to 6 the coloured hearts on white; the columns are the turning views.
class CHeartSheet {
public:
    static constexpr int kCell = 16;
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;
    static constexpr int kWidth = kCell * kColumns;
    static constexpr int kHeight = kCell * kRows;

    CHeartSheet();

    const std::vector<std::uint8_t>& Indexes() const { return m_indexes; }
    const std::vector<SRgb>& Palette() const { return m_palette; }
    std::vector<std::uint8_t> EncodeBmp() const;

private:
    void DrawView(int column, const std::vector<std::uint8_t>& tones);

    std::vector<SRgb> m_palette;
    std::vector<std::uint8_t> m_indexes;
};
