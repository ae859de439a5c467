/*
 * Builds the Shift-JIS pieces the reports share, and sizes and holds the buffer they are built in.
 * ChosenChoice and ChosenResult check the answer index with HasValidAnswer, so an index outside 0
 * to kMaxChoices - 1 yields the one static empty string instead of an array element. ReportBuffer
 * gives each thread its own string, which CReportBufferUse frees on scope exit once it holds more
 * than 4 MiB.
 */
#include "report/ReportTexts.h"

#include "content/Globals.h"

namespace {

bool HasValidAnswer(const CQuestion& question)
{
    return question.m_nAnswer >= 0 && question.m_nAnswer < CQuestion::kMaxChoices;
}

const CString& Empty()
{
    static const CString empty;
    return empty;
}

} // namespace

CString QuestionHeading(int number, const CString& title)
{
    static const CString prefix = ToSjis("問題 ");
    return prefix + std::to_string(number) + " : " + title;
}

const CString& AnswerLabel()
{
    static const CString label = ToSjis("【 あなたの選択した回答 】");
    return label;
}

CString ReportTrailer()
{
    return "Presented by " + g_strMakerName + " - " + g_strSupportSite;
}

const CString& ChosenChoice(const CQuestion& question)
{
    return HasValidAnswer(question) ? question.m_strChoice[question.m_nAnswer] : Empty();
}

const CString& ChosenResult(const CQuestion& question)
{
    return HasValidAnswer(question) ? question.m_strResult[question.m_nAnswer] : Empty();
}

size_t ReportSizeEstimate(const CQuestion* questions, int count, size_t perQuestion)
{
    size_t size = 1024 + g_strMakerName.size() * 4 + g_strSupportSite.size() * 4;
    for (int i = 0; i < count; ++i) {
        const CQuestion& q = questions[i];
        const size_t texts = q.m_strTitle.size() + ChosenChoice(q).size() + q.m_strResultTitle.size()
            + q.m_strResultIntro.size() + ChosenResult(q).size();
        // The texts / 16 share makes room for the line feeds that wrapping inserts: a 600-byte
        // result of two-byte characters wrapped at 30 gets 10 LFs, well within its 37 bytes.
        size += perQuestion + texts + texts / 16;
    }
    return size;
}

CString& ReportBuffer()
{
    thread_local CString s_buffer;
    return s_buffer;
}

CReportBufferUse::~CReportBufferUse()
{
    constexpr size_t kLargestKept = 4 * 1024 * 1024;
    CString& buffer = ReportBuffer();
    // Swapping with an empty string gives up the storage; clear alone would keep the capacity.
    if (buffer.capacity() > kLargestKept)
        CString().swap(buffer);
}
