#pragma once

#include "platform/Sjis.h"

#include <string>

// A file-system path as a Shift-JIS message shows it. Paths are the file system's own bytes, which
// are not Shift-JIS everywhere: the path is converted, and a character that code page 932 lacks (or
// a byte that is no character at all) shows as the geta mark 〓, the mark Japanese text has long
// used for a character it cannot show, so the message still names the file readably.
CString PathForMessage(const std::string& path);
