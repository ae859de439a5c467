#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const SRgb&, const SRgb&) = default;
};

struct SRgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// Encoders for the kinds of Windows bitmap files the game ships. Pixels are given top-down,
// row by row; the files store them bottom-up with rows padded to four bytes.
class CBmpWriter {
public:
    // 8 bits per pixel with a palette of 256 entries (unused entries black).
    static std::vector<std::uint8_t> Encode8(
        int width, int height, const std::vector<std::uint8_t>& indexes, const std::vector<SRgb>& palette);
    static std::vector<std::uint8_t> Encode24(int width, int height, const std::vector<SRgb>& pixels);
    // 32 bits per pixel with a BITMAPV5HEADER whose bit masks include alpha (straight, not premultiplied).
    static std::vector<std::uint8_t> Encode32(int width, int height, const std::vector<SRgba>& pixels);
    // An icon file holding one 32-bit image with alpha, and the transparency mask older readers use
    // (set where alpha is 0).
    static std::vector<std::uint8_t> EncodeIcon32(int width, int height, const std::vector<SRgba>& pixels);

    // Writes the bytes to path; on failure returns false and sets error to a readable reason.
    static bool WriteFile(
        const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
};
