/*
 * Provides the heap-backed pixel store: Create asks for width times height pixels without throwing
 * and returns null when the memory is not to be had. Otherwise the store owns the array and points
 * its base data pointer at it.
 */
#include "canvas/CBitmap.h"

#include <memory>
#include <new>

namespace {

class CHeapPixelStore : public CPixelStore {
public:
    explicit CHeapPixelStore(std::unique_ptr<std::uint32_t[]> pixels)
        : m_pixels(std::move(pixels))
    {
        m_pData = m_pixels.get();
    }

private:
    std::unique_ptr<std::uint32_t[]> m_pixels;
};

} // namespace

std::shared_ptr<CPixelStore> CPixelStore::Create(int width, int height)
{
    std::unique_ptr<std::uint32_t[]> pixels(
        new (std::nothrow) std::uint32_t[static_cast<size_t>(width) * height]);
    if (!pixels)
        return nullptr;
    return std::make_shared<CHeapPixelStore>(std::move(pixels));
}
