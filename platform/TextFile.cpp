/*
 * Splits buffered bytes into lines for the reader and expands LF to CR LF for the writer. ReadLine
 * refills the buffer through Fill and appends across refills until a line end, a 0x1A or the end
 * of the file.
 */
#include "platform/TextFile.h"

#include <cstring>

bool CTextFileReader::ReadLine(std::string& line)
{
    line.clear();
    bool readAny = false;
    for (;;) {
        if (m_nPos == m_nEnd && !Fill())
            break;
        const char* begin = m_buffer.data() + m_nPos;
        const char* end = m_buffer.data() + m_nEnd;
        // memchr scans many bytes a cycle; lines can be megabytes long.
        const char* p = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
        if (p == nullptr)
            p = end;
        // A 0x1A before the line end cuts the line there; the branch below then ends the file.
        if (const void* mark = std::memchr(begin, '\x1A', static_cast<size_t>(p - begin)))
            p = static_cast<const char*>(mark);
        line.append(begin, p);
        readAny = readAny || p != begin;
        m_nPos += static_cast<size_t>(p - begin);
        // No LF in the buffered bytes means the line continues past this buffer, so refill and
        // keep appending.
        if (p == end)
            continue;
        if (*p == '\x1A') {
            // Marks the end and empties the buffer, so every byte after the 0x1A is ignored.
            m_bEof = true;
            m_nPos = m_nEnd;
            break;
        }
        ++m_nPos; // the LF
        // A CR is dropped only right before the LF; a CR inside a line is kept.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }
    // A last line without LF counts only if it had bytes, so an empty tail returns false.
    return readAny;
}

std::string CTextFileWriter::ToDiskText(std::string_view text)
{
    std::string out;
    // Reserves room for one CR per sixteen bytes plus sixteen; more LFs only make the string
    // reallocate.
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
