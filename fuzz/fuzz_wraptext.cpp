// The text report's line wrapping on arbitrary bytes and widths: no pair is split, nothing is lost.
#include "report/Reports.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int width = static_cast<int>(data[0] % 40) - 2;
    const CString text(reinterpret_cast<const char*>(data + 1), size - 1);
    const CString wrapped = WrapText(text, width);

    // Removing the inserted line feeds gives the text back.
    size_t i = 0;
    size_t j = 0;
    while (i < text.size() && j < wrapped.size()) {
        if (text[i] == wrapped[j]) {
            ++i;
            ++j;
        } else if (wrapped[j] == '\n') {
            ++j;
        } else {
            std::abort();
        }
    }
    if (i != text.size())
        std::abort();
    for (; j < wrapped.size(); ++j) {
        if (wrapped[j] != '\n')
            std::abort();
    }
    return 0;
}
