#include "canvas/CBitmap.h"

#include "canvas/gdi/GdiCheck.h"
#include "canvas/gdi/SystemBitmap.h"

namespace {

// A 32-bit top-down DIB section: its pixels are laid out as 0x00RRGGBB words, as ours are, and GDI
// draws on them through a memory DC.
class CDibPixelStore : public CPixelStore {
public:
    CDibPixelStore(HBITMAP bitmap, void* bits)
    {
        m_hNative = bitmap;
        m_pData = static_cast<std::uint32_t*>(bits);
    }
    ~CDibPixelStore() override { CheckedDeleteObject(static_cast<HBITMAP>(m_hNative), "a DIB section"); }
};

} // namespace

std::shared_ptr<CPixelStore> CPixelStore::Create(int width, int height)
{
    BITMAPINFO info = TopDownPixelFormat(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap)
            CheckedDeleteObject(bitmap, "a DIB section without pixels");
        return nullptr;
    }
    return std::make_shared<CDibPixelStore>(bitmap, bits);
}
