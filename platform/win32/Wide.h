#pragma once

#include <string>
#include <string_view>

// The game's texts and paths are code page 932 on every Windows; every one that reaches the system
// goes to a W call as UTF-16, so the game shows Japanese whatever the system's own code page is.

// Code page 932 to UTF-16. A byte sequence that is no character of the code page becomes U+FFFD.
std::wstring WideFromSjis(std::string_view sjis);
// UTF-16 to code page 932; a character the code page lacks becomes '?'.
std::string SjisFromWide(std::wstring_view wide);
// Where the first byte sequence that is no character of the code page starts; npos when none.
size_t FirstInvalidSjis(std::string_view sjis);

// UTF-8, the form the Windows edition keeps paths in, to UTF-16 and back. Paths come from the
// system as UTF-16 and go back to it so: any folder name works, whether code page 932 has its
// characters or not.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
// A text for a message box in code page 932: look-alikes as ToSjis gives them, and a geta mark 〓
// for each character the code page lacks.
std::string SjisForMessage(std::wstring_view text);

// The absolute form of a path as resolved now; the path itself when it cannot be resolved.
std::wstring FullPathWide(const std::wstring& path);
