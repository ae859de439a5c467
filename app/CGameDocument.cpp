/*
 * Carries out the menu commands and keys on its one CQuestionView. It offers commands by whether
 * the test is on its title, and moves the options between the test and a dialog.
 */
#include "app/CGameDocument.h"

#include "platform/VirtualKeys.h"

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

void CGameDocument::OnKeyDown(unsigned vk)
{
    CQuestionView& test = m_questionView;
    // The range check comes before GetQuestion, so Tab is never sent to a question index that is
    // out of range.
    const bool onQuestion = test.GetState() == STATE_ASKING && test.GetCurrent() >= 0
        && test.GetCurrent() < test.GetQuestionCount();
    // The button must be answerable, enabled and not yet focused; in every other case Tab reaches
    // the test unchanged.
    if (vk == VK_TAB && onQuestion && test.GetQuestion(test.GetCurrent()).m_nAnswer != -1
        && test.GetButton().IsEnabled() && !test.GetButton().HasKeyFocus()) {
        // The test's own keys: Tab drops the highlight, and Up from no highlight wraps to the position
        // after the last choice, which is the button.
        test.OnKeyDown(VK_TAB);
        test.OnKeyDown(VK_UP);
        return;
    }
    test.OnKeyDown(vk);
}

bool CGameDocument::IsEnabled(ECommand command) const
{
    const bool onTitle = m_questionView.GetState() == STATE_TITLE;
    // EditOptions is on only on the title, and every other command only away from it.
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
    // The options are set before they are written, so the file holds the confirmed values.
    m_questionView.SetOptions(values.nCount, values.bNotepad, values.bBrowser, values.bPrinter);
    m_questionView.WriteOptions();
}
