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
