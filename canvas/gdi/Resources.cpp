#include "canvas/Resources.h"

#include "canvas/gdi/SystemBitmap.h"
#include "platform/win32/Wide.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// A resource's name for the system: "#131" names resource 131, as the system reads it too.
std::wstring ResourceName(std::string_view name)
{
    return WideFromSjis(name);
}

std::string NumberedName(int id)
{
    return "#" + std::to_string(id);
}

} // namespace

// The bytes of a bitmap resource as the program stores it: a packed DIB, without a file header.
std::span<const unsigned char> FindResource(std::string_view name)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, ResourceName(name).c_str(), MAKEINTRESOURCEW(2)); // RT_BITMAP
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return { static_cast<const unsigned char*>(data), SizeofResource(module, found) };
}

std::span<const unsigned char> FindResource(int id)
{
    return FindResource(NumberedName(id));
}

std::unique_ptr<CBitmap> LoadBitmapResource(std::string_view name)
{
    // The heart image is loaded at every heart drawn; the system decodes it the first time only and
    // its pixels are shared from then on. A resource that is not there is remembered as null.
    static std::mutex s_mutex;
    static std::map<std::string, std::unique_ptr<CBitmap>, std::less<>> s_decoded;
    std::lock_guard lock(s_mutex);
    auto it = s_decoded.find(name);
    if (it == s_decoded.end()) {
        std::unique_ptr<CBitmap> bitmap;
        if (!FindResource(name).empty()) {
            HANDLE image = LoadImageW(GetModuleHandleW(nullptr), ResourceName(name).c_str(), IMAGE_BITMAP, 0,
                0, LR_CREATEDIBSECTION);
            bitmap = BitmapFromHandle(static_cast<HBITMAP>(image));
            if (image)
                DeleteObject(image);
        }
        it = s_decoded.emplace(std::string(name), std::move(bitmap)).first;
    }
    return it->second ? it->second->Share() : nullptr;
}

std::unique_ptr<CBitmap> LoadBitmapResource(int id)
{
    return LoadBitmapResource(NumberedName(id));
}
