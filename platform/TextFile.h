#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An open file of the system's: a descriptor on POSIX, a HANDLE on Windows (where -1 is also the
// value of no file).
constexpr std::intptr_t kNoHandle = -1;

// Reads a text file line by line with the text-mode rules of the game's files: CR LF and LF end a
// line (the line end is not part of the line), a byte 0x1A ends the file, and a last line without a
// line end is still a line. Failures throw CFileError: an open failure carries the name as given,
// a read failure the full path resolved at the open.
class CTextFileReader {
public:
    CTextFileReader() = default;
    ~CTextFileReader();
    CTextFileReader(const CTextFileReader&) = delete;
    CTextFileReader& operator=(const CTextFileReader&) = delete;

    void Open(const std::string& fileName);
    // Stores the next line in `line`; false (and `line` empty) once the end of the file is reached.
    bool ReadLine(std::string& line);
    void Close();

    const std::string& FullName() const { return m_strFullName; }

private:
    bool Fill();

    std::intptr_t m_nHandle = kNoHandle;
    std::string m_strFullName;
    std::vector<char> m_buffer = std::vector<char>(64 * 1024);
    size_t m_nPos = 0;
    size_t m_nEnd = 0;
    bool m_bEof = false;
};

// How a writer makes its file. A report is always made afresh: an entry already in its place (a link
// another user planted, say) is refused rather than written through, and in a folder others may write
// the new file is the player's alone.
enum class FileCreation {
    CreateOrTruncate,
    NewOnly,
};

// Creates or truncates a text file (or, with NewOnly, creates one that must not exist) and writes it with the
// text-mode rule: every LF becomes CR LF, no other byte changes. Every write is checked; a failure throws
// CFileError with the full path and, for a failed write or close, the cause diskFull unless the system names
// a clearer one.
class CTextFileWriter {
public:
    CTextFileWriter() = default;
    ~CTextFileWriter();
    CTextFileWriter(const CTextFileWriter&) = delete;
    CTextFileWriter& operator=(const CTextFileWriter&) = delete;

    void Open(const std::string& fileName, FileCreation creation = FileCreation::CreateOrTruncate);
    void Write(std::string_view text);
    void Close();

    const std::string& FullName() const { return m_strFullName; }

    // The bytes that text mode puts on disk for `text`.
    static std::string ToDiskText(std::string_view text);

private:
    std::intptr_t m_nHandle = kNoHandle;
    std::string m_strFullName;
};
