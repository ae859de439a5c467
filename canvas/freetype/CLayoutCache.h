#pragma once

#include "canvas/freetype/CTextLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The layouts of the texts drawn lately. A screen draws the same few texts every 100 ms; breaking
// them into lines again (decoding, measuring, running the line-breaking rules) would cost more than
// drawing them. A layout is found by its text, its font's serial number (a font deleted and another
// created at the same address is a different font) and how it was wrapped. The layout returned is
// valid until the next call.
class CLayoutCache {
public:
    // Texts at least this long are laid out at every call and not kept: each would hold its buffers
    // for the rest of the run. Wrapped long texts have their own rule (only their visible lines are
    // laid out) and do not come here.
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kEntries = 32;
    // Characters kept in all entries together; older entries give their buffers back beyond it.
    static constexpr size_t kMaxCharacters = 256 * 1024;

    const CTextLayout& Layout(
        const CString& text, CFont::Impl& font, CTextLayout::Wrap wrap, int maxWidth = 0);

    // Layouts made since the cache was created, for the tests: a hit makes none.
    std::uint64_t LayoutsMade() const { return m_nLayoutsMade; }
    // Room for characters the layouts hold on to.
    size_t CachedCharacters() const;

private:
    struct CEntry {
        std::string text;
        std::uint64_t font = 0;
        CTextLayout::Wrap wrap = CTextLayout::Wrap::SingleLine;
        int maxWidth = 0;
        size_t hash = 0;
        std::uint64_t lastUse = 0;
        bool used = false;
        CTextLayout layout;
    };

    void KeepWithinBudget(const CEntry& keep);

    std::vector<std::unique_ptr<CEntry>> m_entries;
    CTextLayout m_long;
    std::uint64_t m_nClock = 0;
    std::uint64_t m_nLayoutsMade = 0;
};

// The cache of the calling thread, which text drawing uses.
CLayoutCache& ThreadLayoutCache();
