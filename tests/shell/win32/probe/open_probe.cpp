// Stands in for the browser in the end-to-end test: registered in the test's Wine prefix as the
// "open" verb of .html pages, it writes what it was handed, as UTF-8, to the file it is told.
// Usage: open_probe.exe <record file> <page>
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 3)
        return 2;
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return 1;
    std::string page(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, page.data(), size, nullptr, nullptr);
    std::FILE* record = _wfopen(argv[1], L"wb");
    if (!record)
        return 1;
    std::fwrite(page.data(), 1, page.size(), record);
    std::fclose(record);
    return 0;
}
