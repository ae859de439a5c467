/*
 * Caches text layouts per thread, matched on text, font serial, wrap mode and width, with a clock
 * ticking each call for least-recently-used order. Long texts reuse one buffer; others hit an
 * entry or fill a free or evicted one, after which KeepWithinBudget frees the oldest other entries
 * until their capacity fits kMaxCharacters.
 */
#include "canvas/freetype/CLayoutCache.h"

#include "canvas/freetype/FontImpl.h"

#include <functional>
#include <string_view>

const CTextLayout& CLayoutCache::Layout(
    const CString& text, CFont::Impl& font, CTextLayout::Wrap wrap, int maxWidth)
{
    // Single-line layouts ignore the width, so they share one entry whatever width is passed.
    if (wrap == CTextLayout::Wrap::SingleLine)
        maxWidth = 0;
    ++m_nClock;
    // A long text's layout is given back at the next call, when its caller is done with it.
    m_long.Release();
    if (text.size() >= kMaxTextBytes) {
        m_long.Layout(text, font, wrap, maxWidth);
        ++m_nLayoutsMade;
        return m_long;
    }
    const size_t hash = std::hash<std::string_view> {}(text);
    CEntry* victim = nullptr;
    for (const std::unique_ptr<CEntry>& entry : m_entries) {
        if (entry->used && entry->hash == hash && entry->font == font.serial && entry->wrap == wrap
            && entry->maxWidth == maxWidth && entry->text == text) {
            entry->lastUse = m_nClock;
            return entry->layout;
        }
        // Victim: the first unused entry, else the least recently used; it is overwritten only
        // once the table holds kEntries.
        if (!victim || (victim->used && (!entry->used || entry->lastUse < victim->lastUse)))
            victim = entry.get();
    }
    if (m_entries.size() < kEntries) {
        m_entries.push_back(std::make_unique<CEntry>());
        victim = m_entries.back().get();
    }
    victim->text = text;
    victim->font = font.serial;
    victim->wrap = wrap;
    victim->maxWidth = maxWidth;
    victim->hash = hash;
    victim->lastUse = m_nClock;
    victim->used = true;
    victim->layout.Layout(text, font, wrap, maxWidth);
    ++m_nLayoutsMade;
    // The new entry is spared, so a layout over budget on its own is still returned.
    KeepWithinBudget(*victim);
    return victim->layout;
}

size_t CLayoutCache::CachedCharacters() const
{
    size_t characters = m_long.Chars().capacity();
    for (const std::unique_ptr<CEntry>& entry : m_entries)
        characters += entry->layout.Chars().capacity();
    return characters;
}

void CLayoutCache::KeepWithinBudget(const CEntry& keep)
{
    for (;;) {
        size_t characters = 0;
        CEntry* oldest = nullptr;
        for (const std::unique_ptr<CEntry>& entry : m_entries) {
            characters += entry->layout.Chars().capacity();
            if (entry.get() != &keep && entry->used && (!oldest || entry->lastUse < oldest->lastUse))
                oldest = entry.get();
        }
        if (characters <= kMaxCharacters || !oldest)
            return;
        oldest->used = false;
        // Swapping with an empty string gives the text's memory back; clearing alone would keep
        // it.
        std::string().swap(oldest->text);
        oldest->layout.Release();
    }
}

CLayoutCache& ThreadLayoutCache()
{
    thread_local CLayoutCache s_cache;
    return s_cache;
}
