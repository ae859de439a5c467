/*
 * Reads and writes the game's option file: four integers, one per line, then a credit line, at
 * paths resolved by PathToRead and PathToWrite. Each line is parsed with ParseLeadingInt, and the
 * caller's options change only once all four lines have been read. Writing builds the text with
 * OptionFileText and hands it to ReplaceFileAtomically. File errors are shown with ReportFileError
 * instead of being passed on.
 */
#include "content/OptionFile.h"

#include "content/Globals.h"
#include "content/ReportFileError.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolders.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <climits>

std::string OptionFilePath()
{
    return PathToWrite(GamePath("Data/question/option.dds"));
}

std::string OptionFileToRead()
{
    return PathToRead(GamePath("Data/question/option.dds"));
}

std::string OptionFileText(const COptions& o)
{
    // With the defaults this gives "10\n1\n0\n0\n"; the credit line that follows ends without a
    // line feed.
    std::string text = std::to_string(o.m_nQuestionCount) + "\n" + std::to_string(o.m_bShowText) + "\n"
        + std::to_string(o.m_bShowHtml) + "\n" + std::to_string(o.m_bPrint) + "\n";
    return text + "Presented by " + g_strMakerName + " - " + g_strSupportSite;
}

std::optional<int> ReadLeadingInt(std::string_view text)
{
    size_t i = 0;
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return, which with the space are the blanks "%d" skips.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap stops long digit strings from overflowing the long long and leaves exactly
        // enough for a minus sign: "-2147483648" becomes INT_MIN, while "99999999999" caps at
        // 2147483648 and then becomes INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

int ParseLeadingInt(std::string_view line)
{
    return ReadLeadingInt(line).value_or(0);
}

CCountField ReadCountField(std::string_view fieldSjis)
{
    // The field is read as far as a 64-byte buffer holds, as the classic edit exchange does.
    constexpr size_t kMaxFieldBytes = 63;
    CCountField field;
    // Digits past byte 63 are never seen: 63 spaces followed by "5" reads as no number and gets
    // the first message.
    field.number = ReadLeadingInt(fieldSjis.substr(0, kMaxFieldBytes));
    if (!field.number)
        field.failureUtf8 = "整数を入力してください。";
    else if (*field.number < kMinQuestionCount || *field.number > kMaxQuestionCount)
        field.failureUtf8 = "1 から 25 までの整数を入力してください。";
    return field;
}

void ReadOptionFile(COptions& options, const std::string& path)
{
    if (!FileExists(path))
        return;
    CTextFileReader file;
    try {
        file.Open(path);
        // Reading into a fresh record means an exception part way through leaves `options`
        // untouched.
        COptions read;
        std::string line;
        // A read past the end gives an empty line, which counts as 0.
        auto next = [&]() {
            if (!file.ReadLine(line))
                line.clear();
            return ParseLeadingInt(line);
        };
        read.m_nQuestionCount = next();
        // Only the count is checked; a missing or out-of-range count becomes 10, while the three
        // flags keep whatever int was read.
        if (read.m_nQuestionCount < kMinQuestionCount || read.m_nQuestionCount > kMaxQuestionCount)
            read.m_nQuestionCount = 10;
        read.m_bShowText = next();
        read.m_bShowHtml = next();
        read.m_bPrint = next();
        file.Close();
        options = read;
    } catch (const CFileError& e) {
        file.Close();
        ReportFileError(e);
    }
}

bool WriteOptionFile(const COptions& options)
{
    std::string path;
    try {
        // PathToWrite throws when there is no player's folder; that error is caught here so it is
        // shown like any write failure.
        path = OptionFilePath();
    } catch (const CFileError& e) {
        ReportFileError(e);
        return false;
    }
    return WriteOptionFile(options, path);
}

bool WriteOptionFile(const COptions& options, const std::string& path)
{
    try {
        ReplaceFileAtomically(path, CTextFileWriter::ToDiskText(OptionFileText(options)));
        return true;
    } catch (const CFileError& e) {
        ReportFileError(e);
        return false;
    }
}
