#include "content/CQuestion.h"

#include "content/ReportFileError.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"

namespace {

bool IsTerminator(const std::string& line)
{
    return line.size() == 1 && line[0] == '\\';
}

// Reads the lines of one joined section; false when the file ended inside it.
bool ReadJoinedSection(CTextFileReader& file, CString& text, bool fileOpen)
{
    text.clear();
    if (!fileOpen)
        return false;
    std::string line;
    while (file.ReadLine(line)) {
        if (IsTerminator(line))
            return true;
        // Most sections are one line: take it over instead of copying it.
        if (text.empty())
            text.swap(line);
        else
            text += line;
    }
    return false;
}

} // namespace

void CQuestion::Load(const CString& strFileName)
{
    CTextFileReader file;
    try {
        file.Open(strFileName);
        bool more = ReadJoinedSection(file, m_strTitle, true);
        more = ReadJoinedSection(file, m_strQuestion, more);

        m_nLastChoice = 0;
        std::string line;
        while (more) {
            if (!file.ReadLine(line)) {
                more = false;
                break;
            }
            if (IsTerminator(line))
                break;
            // Only seven choices fit the record and the screen; the rest of the section is skipped.
            if (m_nLastChoice < kMaxChoices)
                m_strChoice[m_nLastChoice++].swap(line);
        }
        --m_nLastChoice;

        more = ReadJoinedSection(file, m_strResultTitle, more);
        more = ReadJoinedSection(file, m_strResultIntro, more);

        for (int i = 0; more; ++i) {
            if (!file.ReadLine(line) || i > m_nLastChoice)
                break;
            m_strResult[i].swap(line);
        }
        file.Close();
    } catch (const CFileError& e) {
        file.Close();
        ReportFileError(e);
    }
}

void CQuestion::Copy(const CQuestion& src)
{
    m_nLastChoice = src.m_nLastChoice;
    m_strTitle = src.m_strTitle;
    m_strQuestion = src.m_strQuestion;
    for (int i = 0; i < kMaxChoices; ++i) {
        m_strChoice[i] = src.m_strChoice[i];
        m_strResult[i] = src.m_strResult[i];
    }
    m_strResultTitle = src.m_strResultTitle;
    m_strResultIntro = src.m_strResultIntro;
    m_nAnswer = src.m_nAnswer;
}
