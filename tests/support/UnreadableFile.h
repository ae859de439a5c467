#pragma once

#include <string>

namespace testing_support {

// The name of a file that opens but cannot be read, a read after the open failing: on Linux
// /proc/self/mem at offset 0 fails for every user. Windows has no such file (and Wine does not
// enforce the byte locks that would make one), so there it is empty and the tests that need one
// are skipped.
inline std::string UnreadableFilePath()
{
#ifdef _WIN32
    return {};
#else
    return "/proc/self/mem";
#endif
}

} // namespace testing_support
