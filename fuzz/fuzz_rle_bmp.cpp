// The run-length picture decoder on arbitrary streams behind a sound header, so the fuzzer spends
// its time in the stream rather than on headers the loader refuses at once. The first two bytes
// choose the encoding, the size and the palette's length. scripts/fuzz.sh gives each input a time
// and memory budget, and seeds the corpus with the crafted files among the fixtures.
#include "canvas/CBitmap.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Put(std::vector<unsigned char>& b, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool fourBits = data[0] & 0x80;
    // Wide pictures too, so the bound on what a stream may declare is explored as well.
    const int width = (1 + (data[0] & 0x3F)) << ((data[0] & 0x40) ? 8 : 0);
    const int height = 1 + (data[1] & 0x1F);
    const std::uint32_t colours = (data[1] >> 5) * 3; // 0 means the whole palette
    const std::uint32_t paletteSize = colours == 0 ? (fourBits ? 16 : 256) : colours;
    const std::uint32_t pixelsAt = 14 + 40 + 4 * paletteSize;
    const size_t streamSize = size - 2;

    std::vector<unsigned char> file { 'B', 'M' };
    Put(file, pixelsAt + static_cast<std::uint32_t>(streamSize), 4);
    Put(file, 0, 4);
    Put(file, pixelsAt, 4);
    Put(file, 40, 4);
    Put(file, static_cast<std::uint32_t>(width), 4);
    Put(file, static_cast<std::uint32_t>(height), 4);
    Put(file, 1, 2);
    Put(file, fourBits ? 4 : 8, 2);
    Put(file, fourBits ? 2 : 1, 4);
    Put(file, 0, 4); // no image size: the stream runs to the end of the file
    Put(file, 0, 4);
    Put(file, 0, 4);
    Put(file, colours, 4);
    Put(file, 0, 4);
    for (std::uint32_t i = 0; i < paletteSize; ++i)
        Put(file, i * 0x010101u, 4); // grey i

    file.insert(file.end(), data + 2, data + size);

    const auto bitmap = CBitmap::FromBmp(file);
    if (bitmap) {
        if (bitmap->Width() != width || bitmap->Height() != height || bitmap->Pixels() == nullptr)
            std::abort();
        // Every pixel is a colour of the palette.
        for (int i = 0; i < width * height; ++i) {
            const std::uint32_t pixel = bitmap->Pixels()[i];
            if (pixel != (pixel & 0xFF) * 0x010101u || (pixel & 0xFF) >= paletteSize)
                std::abort();
        }
    }
    return 0;
}
