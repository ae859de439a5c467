#include "canvas/Resources.h"

#include "canvas/ObjectRules.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// Numbered resources are named "#<number>".
std::string NumberedName(int id)
{
    return "#" + std::to_string(id);
}

} // namespace

std::span<const unsigned char> FindResource(int id)
{
    return FindResource(NumberedName(id));
}

std::unique_ptr<CBitmap> LoadBitmapResource(std::string_view name)
{
    // The heart image is loaded at every heart drawn; it is decoded the first time only and its
    // pixels are shared from then on. A resource that is not there or does not decode is remembered
    // as null.
    static std::mutex s_mutex;
    static std::map<std::string, std::unique_ptr<CBitmap>, std::less<>> s_decoded;
    std::lock_guard lock(s_mutex);
    auto it = s_decoded.find(name);
    if (it == s_decoded.end()) {
        it = s_decoded.emplace(std::string(name), DecodeBitmapResource(name)).first;
        ObjectRules::KeepForRun(it->second.get());
    }
    return it->second ? it->second->Share() : nullptr;
}

std::unique_ptr<CBitmap> LoadBitmapResource(int id)
{
    return LoadBitmapResource(NumberedName(id));
}
