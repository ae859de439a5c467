#pragma once

#include <string>
#include <string_view>

// Every text of the game is kept as Shift-JIS (code page 932) bytes; lengths are byte counts.
using CString = std::string;
#ifdef _WIN32
#include "platform/win32/Windows.h" // BOOL, TRUE and FALSE are the system's
#else
using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
#endif

// A byte that starts a two-byte Shift-JIS character.
constexpr bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Converts UTF-8 source text (our literals) to Shift-JIS. Characters code page 932 lacks become '?'.
CString ToSjis(std::string_view utf8);

// Converts Shift-JIS bytes to UTF-8 for the toolkit; invalid bytes become U+FFFD.
std::string ToUtf8(std::string_view sjis);

// True when every byte sequence is valid code page 932; otherwise reports the first bad offset.
bool IsValidSjis(std::string_view sjis, size_t* badOffset = nullptr);
