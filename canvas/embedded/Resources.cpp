#include "canvas/Resources.h"

#include "canvas/embedded/EmbeddedResources.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

std::span<const unsigned char> FindResource(std::string_view name)
{
    for (size_t i = 0; i < g_embeddedResourceCount; ++i) {
        if (g_embeddedResources[i].name == name)
            return g_embeddedResources[i].bytes;
    }
    return {};
}

namespace {

// Numbered resources are named "#<number>".
struct ResourceName {
    char text[16];
    explicit ResourceName(int id) { std::snprintf(text, sizeof text, "#%d", id); }
    operator std::string_view() const { return text; }
};

} // namespace

std::span<const unsigned char> FindResource(int id)
{
    return FindResource(ResourceName(id));
}

std::unique_ptr<CBitmap> LoadBitmapResource(std::string_view name)
{
    // The heart image is loaded at every heart drawn; it is decoded the first time only and its
    // pixels are shared from then on. A resource that does not decode is remembered as null.
    static std::mutex s_mutex;
    static std::map<std::string, std::unique_ptr<CBitmap>, std::less<>> s_decoded;
    std::lock_guard lock(s_mutex);
    auto it = s_decoded.find(name);
    if (it == s_decoded.end()) {
        std::span<const unsigned char> bytes = FindResource(name);
        it = s_decoded.emplace(std::string(name), bytes.empty() ? nullptr : CBitmap::FromBmp(bytes)).first;
    }
    return it->second ? it->second->Share() : nullptr;
}

std::unique_ptr<CBitmap> LoadBitmapResource(int id)
{
    return LoadBitmapResource(ResourceName(id));
}
