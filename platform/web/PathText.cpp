#include "platform/PathText.h"

#include "platform/web/Utf8.h"

// The browser's file system names files in UTF-8, as Linux does.
CString PathForMessage(const std::string& path)
{
    return Utf8ToSjis(path, "\x81\xAC"); // 〓
}
