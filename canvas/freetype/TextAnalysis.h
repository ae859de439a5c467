#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// What the text layout needs from the platform's Unicode support: the characters of a Shift-JIS
// text and where its lines may break. ICU gives both on Linux; on the web the page's decoder and
// line breaker do, following the same rules.

// Decodes `text` into UTF-16 units, one per character (no character of the code page needs two),
// each with the byte offset of its first byte. An invalid sequence becomes one U+FFFD, so the
// offsets stay exact. False when no decoder is available; the vectors are then unspecified.
bool DecodeShiftJis(std::string_view text, std::vector<char16_t>& chars, std::vector<int32_t>& offsets);

struct LineBreak {
    int position = 0; // a line may start before this character (the text's length: its end)
    bool hard = false; // the rules force a break here (after a line end)
};

// Hands `found` the break opportunities after `from` in order, up to and including the end of the
// text, for Japanese text under strict line-breaking rules (no line starts with 。 」 ー or a small
// kana, none ends with 「). They are handed over one by one rather than collected: a huge text has
// millions of them. False when the rules are not available.
bool FindLineBreaks(
    const std::vector<char16_t>& text, int from, const std::function<void(const LineBreak&)>& found);
