#include "app/CGameDocument.h"

void CGameDocument::OnReturnToTitle()
{
    m_questionView.ResetToTitle();
}

void CGameDocument::OnRestartOtherQuestions()
{
    m_questionView.RestartOtherQuestions();
}

void CGameDocument::OnRestartSameQuestions()
{
    m_questionView.RestartSameQuestions();
}

void CGameDocument::OnBackOneQuestion()
{
    m_questionView.BackOneQuestion();
}

bool CGameDocument::IsEnabled(ECommand command) const
{
    const bool onTitle = m_questionView.GetState() == STATE_TITLE;
    return command == ECommand::EditOptions ? onTitle : !onTitle;
}

void CGameDocument::EditOptions(const std::function<bool(COptionValues&)>& dialog)
{
    COptionValues values;
    values.bNotepad = m_questionView.GetShowText();
    values.bBrowser = m_questionView.GetShowHtml();
    values.bPrinter = m_questionView.GetPrint();
    values.nCount = m_questionView.GetQuestionCount();
    if (!dialog(values))
        return;
    m_questionView.SetOptions(values.nCount, values.bNotepad, values.bBrowser, values.bPrinter);
    m_questionView.WriteOptions();
}
