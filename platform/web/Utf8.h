#pragma once

#include <string>
#include <string_view>

// UTF-8 in and out, for the conversions the web platform does with its own tables.

// The next character of `text` at `at`, which moves past it. A byte sequence that is no UTF-8
// character gives U+FFFD and moves one byte on.
char32_t NextUtf8(std::string_view text, size_t& at);

void AppendUtf8(std::string& out, char32_t c);

// UTF-8 to code page 932 with the code page's look-alikes; a character it lacks becomes `missing`
// (itself Shift-JIS: one or two bytes).
std::string Utf8ToSjis(std::string_view utf8, std::string_view missing);
