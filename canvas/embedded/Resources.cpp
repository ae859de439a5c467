/*
 * Resource lookup for builds with resources compiled in: a linear search of the generated table by
 * name, decoding found bytes as BMP images.
 */
#include "canvas/Resources.h"

#include "canvas/embedded/EmbeddedResources.h"

std::span<const unsigned char> FindResource(std::string_view name)
{
    for (size_t i = 0; i < g_embeddedResourceCount; ++i) {
        if (g_embeddedResources[i].name == name)
            return g_embeddedResources[i].bytes;
    }
    return {};
}

std::unique_ptr<CBitmap> DecodeBitmapResource(std::string_view name)
{
    const std::span<const unsigned char> bytes = FindResource(name);
    return bytes.empty() ? nullptr : CBitmap::FromBmp(bytes);
}
