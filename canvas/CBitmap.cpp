/*
 * Registers each bitmap with the object rules and holds its pixels in a CPixelStore through a
 * shared_ptr. The copy constructor, assignment and Share() pass that store on without copying the
 * pixels. MutablePixels() is the way to write: if other bitmaps own the store it copies it first;
 * if not, it gives the store a new content id, so anything made from the old content is not found
 * for the new.
 */
#include "canvas/CBitmap.h"

#include "canvas/ObjectRules.h"

#include <algorithm>
#include <atomic>
#include <cstring>

std::uint64_t CPixelStore::NextContentId()
{
    // Pre-incremented from 0, so ids start at 1 and 0 stays free for a null bitmap's ContentId().
    static std::atomic<std::uint64_t> s_next { 0 };
    return ++s_next;
}

CBitmap::CBitmap()
{
    ObjectRules::Created(this, ObjectRules::Kind::Bitmap, "CBitmap::CBitmap");
}

CBitmap::CBitmap(const CBitmap& other)
    : m_nWidth(other.m_nWidth)
    , m_nHeight(other.m_nHeight)
    , m_eScaling(other.m_eScaling)
    , m_pixels(other.m_pixels)
{
    ObjectRules::Created(this, ObjectRules::Kind::Bitmap, "CBitmap::CBitmap");
}

CBitmap::~CBitmap()
{
    ObjectRules::Deleted(this, "CBitmap::~CBitmap");
}

CBitmap::CBitmap(int width, int height, std::uint32_t fill)
{
    ObjectRules::Created(this, ObjectRules::Kind::Bitmap, "CBitmap::CBitmap");
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxBitmapPixels)
        return;
    m_pixels = CPixelStore::Create(width, height);
    if (!m_pixels)
        return;
    m_nWidth = width;
    m_nHeight = height;
    std::fill_n(m_pixels->Data(), static_cast<size_t>(width) * height, fill);
}

std::uint32_t* CBitmap::MutablePixels()
{
    if (!m_pixels)
        return nullptr;
    if (m_pixels.use_count() > 1) {
        std::shared_ptr<CPixelStore> own = CPixelStore::Create(m_nWidth, m_nHeight);
        if (!own)
            return nullptr;
        std::memcpy(
            own->Data(), m_pixels->Data(), static_cast<size_t>(m_nWidth) * m_nHeight * sizeof(std::uint32_t));
        m_pixels = std::move(own);
    } else {
        m_pixels->ContentChanged();
    }
    return m_pixels->Data();
}

std::unique_ptr<CBitmap> CBitmap::Share() const
{
    auto copy = std::make_unique<CBitmap>();
    copy->m_nWidth = m_nWidth;
    copy->m_nHeight = m_nHeight;
    copy->m_eScaling = m_eScaling;
    copy->m_pixels = m_pixels;
    return copy;
}
