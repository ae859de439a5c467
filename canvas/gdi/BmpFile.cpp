/*
 * Turns system bitmaps into CBitmap pixel buffers. A file is loaded by the system and copied out
 * through BitmapFromHandle, while an in-memory BMP is first checked against its own header and
 * then drawn into the new bitmap's native handle through a memory context. Both paths reject empty
 * or oversized images and return null when any step fails.
 */
#include "canvas/CBitmap.h"

#include "canvas/gdi/GdiCheck.h"
#include "canvas/gdi/SystemBitmap.h"
#include "platform/win32/Wide.h"

#include <cstdlib>
#include <cstring>

std::unique_ptr<CBitmap> BitmapFromHandle(HBITMAP handle)
{
    BITMAP info {};
    if (!handle || GetObjectW(handle, sizeof info, &info) != sizeof info)
        return nullptr;
    const int width = info.bmWidth;
    // A negative height only marks the row order, so its magnitude is the row count.
    const int height = std::abs(info.bmHeight);
    // The product is taken in 64 bits, so a 65536 by 65536 header cannot overflow before the limit
    // check.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxBitmapPixels)
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>(width, height);
    if (bitmap->IsNull())
        return nullptr;
    BITMAPINFO format = TopDownPixelFormat(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    // The context is deleted before the row count is checked, so no return path leaks it, and a
    // copy short of the full height is a failure.
    const int rows = GetDIBits(
        dc, handle, 0, static_cast<UINT>(height), bitmap->MutablePixels(), &format, DIB_RGB_COLORS);
    CheckedDeleteDC(dc, "the context that read a bitmap");
    if (rows != height)
        return nullptr;
    // The fourth byte is no colour of ours.
    std::uint32_t* pixels = bitmap->MutablePixels();
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
        pixels[i] &= 0x00FFFFFF;
    return bitmap;
}

std::unique_ptr<CBitmap> CBitmap::FromBmpFile(const char* path)
{
    if (!path)
        return nullptr;
    HANDLE image = LoadImageW(
        nullptr, WideFromUtf8(path).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!image)
        return nullptr;
    std::unique_ptr<CBitmap> bitmap = BitmapFromHandle(static_cast<HBITMAP>(image));
    // The loaded handle is deleted whether or not the copy succeeded, because the CBitmap was
    // filled with pixels of its own.
    CheckedDeleteObject(image, "a loaded bitmap file");
    // Files are the game's pictures, drawn smoothly on a screen of a higher resolution.
    if (bitmap)
        bitmap->SetScaling(Scaling::Smooth);
    return bitmap;
}

namespace {

// Little-endian: the bytes 0x36 0x00 0x00 0x00 give 54.
std::uint32_t ReadLE(std::span<const unsigned char> b, size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}

} // namespace

// A BMP file image in memory, decoded by the system. Only uncompressed and bit-field pixels are
// taken, and only when the file holds all the pixels its header promises, since the system reads
// as many as the header says.
std::unique_ptr<CBitmap> CBitmap::FromBmp(std::span<const unsigned char> bytes)
{
    constexpr size_t kFileHeader = 14;
    // With at least 54 bytes, every fixed-offset header read below stays inside the span.
    if (bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        return nullptr;
    const std::uint32_t pixelsAt = ReadLE(bytes, 10, 4);
    const std::uint32_t infoSize = ReadLE(bytes, kFileHeader, 4);
    const std::int64_t width = static_cast<std::int32_t>(ReadLE(bytes, kFileHeader + 4, 4));
    const std::int64_t height
        = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(ReadLE(bytes, kFileHeader + 8, 4))));
    const std::uint32_t bits = ReadLE(bytes, kFileHeader + 14, 2);
    const std::uint32_t compression = ReadLE(bytes, kFileHeader + 16, 4);
    if (infoSize < 40 || infoSize > bytes.size() - kFileHeader || width <= 0 || height <= 0
        || width * height > kMaxBitmapPixels || bits == 0 || bits > 32
        || (compression != BI_RGB && compression != BI_BITFIELDS))
        return nullptr;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits give (240 + 31) / 32 * 4 = 32 bytes.
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    if (pixelsAt < kFileHeader + infoSize
        || std::int64_t(bytes.size()) < std::int64_t(pixelsAt) + stride * height)
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>(static_cast<int>(width), static_cast<int>(height));
    if (bitmap->IsNull())
        return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data() + kFileHeader);
    HDC dc = CreateCompatibleDC(nullptr);
    // The bitmap is selected so that SetDIBitsToDevice writes into its pixels; the old object is
    // restored before the context is deleted.
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(bitmap->NativeHandle()));
    const int rows = SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0,
        0, static_cast<UINT>(height), bytes.data() + pixelsAt, info, DIB_RGB_COLORS);
    SelectObject(dc, old);
    CheckedDeleteDC(dc, "the context that decoded a bitmap");
    // Pending GDI work is flushed so the pixels are complete when the bitmap is returned.
    GdiFlush();
    return rows > 0 ? std::move(bitmap) : nullptr;
}
