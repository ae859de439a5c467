#pragma once

#include <optional>
#include <string_view>

// Reads an integer from a dialog field the way the C library's scanf "%d" does: leading blanks and
// one sign are allowed, anything after the digits is ignored ("12問" reads as 12). Nothing when the
// field does not start with a number. Values beyond the int range saturate.
std::optional<int> ReadDialogInteger(std::string_view text);
