#include "canvas/Resources.h"

#include "canvas/gdi/GdiCheck.h"
#include "canvas/gdi/SystemBitmap.h"
#include "platform/win32/Wide.h"

// A resource's name goes to the system as it is: "#131" names resource 131 there too.

// The bytes of a bitmap resource as the program stores it: a packed DIB, without a file header.
std::span<const unsigned char> FindResource(std::string_view name)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, WideFromSjis(name).c_str(), MAKEINTRESOURCEW(2)); // RT_BITMAP
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return { static_cast<const unsigned char*>(data), SizeofResource(module, found) };
}

// The system decodes its own bitmap resources.
std::unique_ptr<CBitmap> DecodeBitmapResource(std::string_view name)
{
    if (FindResource(name).empty())
        return nullptr;
    HANDLE image = LoadImageW(
        GetModuleHandleW(nullptr), WideFromSjis(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!image)
        return nullptr;
    std::unique_ptr<CBitmap> bitmap = BitmapFromHandle(static_cast<HBITMAP>(image));
    CheckedDeleteObject(image, "a loaded bitmap resource");
    return bitmap;
}
