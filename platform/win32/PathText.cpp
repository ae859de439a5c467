#include "platform/PathText.h"

#include "platform/win32/Wide.h"

// The Windows edition keeps paths in UTF-8, converted from and to the system's UTF-16.
CString PathForMessage(const std::string& path)
{
    return SjisForMessage(WideFromUtf8(path));
}
