/*
 * Keeps smoothly scaled copies of picture regions and makes them by bilinear interpolation. Get
 * looks for an entry matching the picture's content id, region and exact scale under one mutex. On
 * a miss it drops the least recently used entry once kKept are held, scales, and stores the
 * result. Scale works out each device column's and row's source pair and weight once, then mixes
 * two rows of two pixels for every output pixel.
 */
#include "canvas/raster/CScaledPictures.h"

#include "canvas/ObjectRules.h"

#include "canvas/DeviceScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a device pixel's centre falls between two picture pixels: the nearer one on the left (or
// above) and the weight of the next, in 256ths.
struct CSample {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
};

std::vector<CSample> Samples(int deviceFirst, int count, double scale, int pictureLength)
{
    std::vector<CSample> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Device pixel centres are mapped back to picture coordinates. At scale 2 from device 0,
        // pixel 0 gives 0.5 / 2 - 0.5 = -0.25, clamped to 0, and pixel 1 gives 0.25: first 0,
        // weight lround(64) = 64.
        const double at = std::clamp((deviceFirst + i + 0.5) / scale - 0.5, 0.0, double(pictureLength - 1));
        const int first = static_cast<int>(at);
        // At the last picture pixel both samples are the same pixel, so the edge colour repeats
        // beyond it.
        samples[size_t(i)] = CSample { first, std::min(first + 1, pictureLength - 1),
            static_cast<std::uint32_t>(std::lround((at - first) * 256)) };
    }
    return samples;
}

// `a` and `b` mixed by `weight` in 256ths, red and blue in one step, green in another.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    // Weights run from 0 to 256: weight 0 returns `a` exactly and weight 256 returns `b`, since (b
    // * 256 + 128) >> 8 is b in each channel.
    const std::uint32_t rest = 256 - weight;
    const std::uint32_t redBlue
        = (((a & 0x00FF00FF) * rest + (b & 0x00FF00FF) * weight + 0x00800080) >> 8) & 0x00FF00FF;
    const std::uint32_t green
        = (((a & 0x0000FF00) * rest + (b & 0x0000FF00) * weight + 0x00008000) >> 8) & 0x0000FF00;
    return redBlue | green;
}

} // namespace

CScaledPictures& CScaledPictures::Shared()
{
    // Never destroyed: pictures may be drawn while the program exits.
    static auto* s_shared = new CScaledPictures;
    return *s_shared;
}

std::shared_ptr<const CBitmap> CScaledPictures::Get(const CBitmap& picture, const RECT& region, double scale)
{
    std::lock_guard lock(m_mutex);
    // The clock rises on every call, hit or miss, so lastUse orders entries by recency.
    ++m_nClock;
    const std::uint64_t content = picture.ContentId();
    for (CEntry& entry : m_entries) {
        if (entry.content == content && entry.region == region && entry.scale == scale) {
            entry.lastUse = m_nClock;
            return entry.bitmap;
        }
    }
    // The oldest goes first, so its memory can take the new copy.
    if (m_entries.size() >= kKept) {
        auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
            [](const CEntry& a, const CEntry& b) { return a.lastUse < b.lastUse; });
        m_entries.erase(oldest);
    }
    std::shared_ptr<const CBitmap> scaled = Scale(picture, region, scale);
    // A failed scale leaves the cache without the evicted entry, and BitBlt then copies by whole
    // pixels.
    if (!scaled)
        return nullptr;
    ++m_nCopiesMade;
    ObjectRules::KeepForRun(scaled.get());
    m_entries.push_back(CEntry { content, region, scale, m_nClock, scaled });
    return scaled;
}

std::unique_ptr<CBitmap> CScaledPictures::Scale(const CBitmap& picture, const RECT& region, double scale)
{
    if (picture.IsNull())
        return nullptr;
    // The output size comes from the device edges of the region, matching what BitBlt copies from
    // origin 0, 0.
    const RECT device = DeviceRect(region, scale);
    const int width = device.right - device.left;
    const int height = device.bottom - device.top;
    auto scaled = std::make_unique<CBitmap>(width, height);
    if (scaled->IsNull())
        return nullptr;
    const std::vector<CSample> columns = Samples(device.left, width, scale, picture.Width());
    const std::vector<CSample> rows = Samples(device.top, height, scale, picture.Height());
    const std::uint32_t* in = picture.Pixels();
    std::uint32_t* out = scaled->MutablePixels();
    for (int y = 0; y < height; ++y) {
        const CSample& row = rows[size_t(y)];
        const std::uint32_t* upper = in + size_t(row.first) * picture.Width();
        const std::uint32_t* lower = in + size_t(row.second) * picture.Width();
        std::uint32_t* line = out + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const CSample& column = columns[size_t(x)];
            const std::uint32_t top = Mix(upper[column.first], upper[column.second], column.weight);
            const std::uint32_t bottom = Mix(lower[column.first], lower[column.second], column.weight);
            // Columns are mixed first within each of the two rows, then the two results by the row
            // weight.
            line[x] = Mix(top, bottom, row.weight);
        }
    }
    scaled->SetScaling(CBitmap::Scaling::Smooth);
    return scaled;
}
