#pragma once

#include "canvas/CBitmap.h"
#include "canvas/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Pictures drawn on a surface of a higher resolution, scaled smoothly once and kept, since a
// picture is copied to the canvas at every pass. Only the part copied (the picture's visible area)
// is scaled, and only the latest is kept: at 200 percent it takes four times the memory of its part
// of the picture, and a screen shows one picture, which changes every few questions at most.
class CScaledPictures {
public:
    static constexpr size_t kKept = 1;

    // The one set shared by every context.
    static CScaledPictures& Shared();

    // `region` (pixels of `picture`) drawn at `scale`: the device pixels from DeviceEdge(region.left)
    // to DeviceEdge(region.right), and likewise down. Null when no memory is to be had.
    std::shared_ptr<const CBitmap> Get(const CBitmap& picture, const RECT& region, double scale);

    // Scaled copies made so far, for the tests.
    std::uint64_t CopiesMade() const { return m_nCopiesMade; }

    // The scaling itself: each device pixel takes the picture's colour at its centre, interpolated
    // between the four nearest pixels (bilinear), the picture's edge pixels repeated beyond it.
    static std::unique_ptr<CBitmap> Scale(const CBitmap& picture, const RECT& region, double scale);

private:
    struct CEntry {
        std::uint64_t content = 0;
        RECT region {};
        double scale = 0;
        std::uint64_t lastUse = 0;
        std::shared_ptr<const CBitmap> bitmap;
    };

    std::mutex m_mutex;
    std::vector<CEntry> m_entries;
    std::uint64_t m_nClock = 0;
    std::uint64_t m_nCopiesMade = 0;
};
