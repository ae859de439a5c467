#pragma once

#include <cstdint>
#include <memory>
#include <span>

// No picture of the game comes near this; a hostile file must not make us allocate gigabytes.
constexpr std::int64_t kMaxBitmapPixels = 64 * 1024 * 1024;

// Where a bitmap's pixels live: plain memory, or on Windows a DIB section, so that the system's GDI
// draws on the very pixels the software back end reads (NativeHandle() is then its HBITMAP).
class CPixelStore {
public:
    // Room for width x height pixels, not initialised; null when it cannot be had.
    static std::shared_ptr<CPixelStore> Create(int width, int height);
    virtual ~CPixelStore() = default;

    std::uint32_t* Data() const { return m_pData; }
    void* NativeHandle() const { return m_hNative; }
    // Unique for the whole run to what the pixels hold, so that what is made from them (a copy
    // scaled for a screen) is found again by it and never taken for other pixels, even ones later
    // stored at the same address. Writing through CBitmap::MutablePixels() gives a new one.
    std::uint64_t ContentId() const { return m_nContentId; }
    void ContentChanged() { m_nContentId = NextContentId(); }

protected:
    CPixelStore()
        : m_nContentId(NextContentId())
    {
    }

    std::uint32_t* m_pData = nullptr;
    void* m_hNative = nullptr;

private:
    static std::uint64_t NextContentId();

    std::uint64_t m_nContentId;
};

// A 32-bit pixel buffer, rows top-down, each pixel 0x00RRGGBB (the layout of QImage::Format_RGB32,
// so the shell shows it without conversion). Pixels may be shared between bitmaps (resources are
// decoded once); writing through MutablePixels() unshares them first.
class CBitmap {
public:
    // How the bitmap is drawn on a surface of a higher resolution: by whole pixels, which keeps
    // pixel art crisp and masks exact (the heart image), or smoothly (the pictures, soft backdrops).
    enum class Scaling { Pixels, Smooth };

    CBitmap();
    CBitmap(int width, int height, std::uint32_t fill = 0x00FFFFFF);
    ~CBitmap();
    CBitmap(const CBitmap& other);
    CBitmap& operator=(const CBitmap& other) = default;

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    bool IsNull() const { return m_nWidth <= 0 || m_nHeight <= 0; }
    const std::uint32_t* Pixels() const { return m_pixels ? m_pixels->Data() : nullptr; }
    std::uint32_t* MutablePixels();
    // The system's handle of the pixels (an HBITMAP on Windows); null elsewhere.
    void* NativeHandle() const { return m_pixels ? m_pixels->NativeHandle() : nullptr; }
    // Which pixels these are: the same for bitmaps that share them, null for a null bitmap.
    const void* PixelsIdentity() const { return m_pixels.get(); }
    // See CPixelStore::ContentId(); 0 for a null bitmap.
    std::uint64_t ContentId() const { return m_pixels ? m_pixels->ContentId() : 0; }

    Scaling GetScaling() const { return m_eScaling; }
    void SetScaling(Scaling scaling) { m_eScaling = scaling; }

    // A bitmap that shares this one's pixels.
    std::unique_ptr<CBitmap> Share() const;

    // Decodes a BMP file image (any bit depth stb_image reads, and 8- and 4-bit run-length pictures);
    // null when it is not one.
    static std::unique_ptr<CBitmap> FromBmp(std::span<const unsigned char> bytes);
    // Reads and decodes a BMP file, a picture that scales smoothly; null when it cannot be read or
    // decoded.
    static std::unique_ptr<CBitmap> FromBmpFile(const char* path);

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    Scaling m_eScaling = Scaling::Pixels;
    std::shared_ptr<CPixelStore> m_pixels;
};

// Pixel value of a COLORREF and back.
constexpr std::uint32_t PixelFromColorref(std::uint32_t c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr std::uint32_t ColorrefFromPixel(std::uint32_t p)
{
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
