#include "platform/TextFile.h"

std::string CTextFileWriter::ToDiskText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 16);
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        out.append(text.substr(start, lf - start));
        out += "\r\n";
        start = lf + 1;
    }
    out.append(text.substr(start));
    return out;
}
