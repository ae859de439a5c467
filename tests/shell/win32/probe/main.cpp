#include "shell/win32/ShellProbe.h"

#include "platform/win32/Windows.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The game for the single-instance test and the start-up benchmark. Only this test build reads
// these variables:
//   ZELVIK_TEST_LOG           a file that gets a line for every activation of a running copy
//   ZELVIK_BENCH_FIRST_PAINT  print the wall-clock time of the first painted frame to stderr
class CEnvironmentProbe : public IShellProbe {
public:
    void Activation(const char* line) override
    {
        const char* path = std::getenv("ZELVIK_TEST_LOG");
        if (!path || !*path)
            return;
        if (std::FILE* log = std::fopen(path, "ab")) {
            std::fprintf(log, "%s\n", line);
            std::fclose(log);
        }
    }

    void FirstPaint() override
    {
        if (!std::getenv("ZELVIK_BENCH_FIRST_PAINT"))
            return;
        FILETIME now;
        GetSystemTimePreciseAsFileTime(&now);
        const unsigned long long ticks
            = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
        // FILETIME counts 100 ns steps from 1601; the Unix epoch is 11644473600 s later.
        std::fprintf(stderr, "first-paint %llu\n", ticks / 10000 - 11644473600000ULL);
        std::fflush(stderr);
    }
};

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    static CEnvironmentProbe probe;
    SetShellProbe(&probe);
    return RunGame();
}
