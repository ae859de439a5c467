/*
 * Encodes RGBA pixels as PNG bytes in memory: stb_image_write passes each chunk of output to
 * Append, which adds it to the vector given as context.
 */
#include "tools/art/CPngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> CPngWriter::EncodeRgba(int width, int height, const std::vector<SRgba>& pixels)
{
    std::vector<std::uint8_t> out;
    // A pixel count that does not match width times height, or a failing encoder, gives an empty
    // vector.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        return out;
    static_assert(sizeof(SRgba) == 4, "SRgba is four bytes in PNG order");
    if (!stbi_write_png_to_func(Append, &out, width, height, 4, pixels.data(), width * 4))
        out.clear();
    return out;
}
