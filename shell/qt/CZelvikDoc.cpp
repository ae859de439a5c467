#include "shell/qt/CZelvikDoc.h"

#include "shell/qt/CEditOptionDlg.h"

void CZelvikDoc::OnReturnToTitle()
{
    m_questionView.ResetToTitle();
}

void CZelvikDoc::OnRestartOtherQuestions()
{
    m_questionView.RestartOtherQuestions();
}

void CZelvikDoc::OnRestartSameQuestions()
{
    m_questionView.RestartSameQuestions();
}

void CZelvikDoc::OnBackOneQuestion()
{
    m_questionView.BackOneQuestion();
}

void CZelvikDoc::OnEditOptions()
{
    CEditOptionDlg dialog(m_pDialogOwner.data());
    dialog.m_bNotepad = m_questionView.GetShowText();
    dialog.m_bBrowser = m_questionView.GetShowHtml();
    dialog.m_bPrinter = m_questionView.GetPrint();
    dialog.m_nCount = m_questionView.GetQuestionCount();
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    // Written even when nothing changed: confirming is what saves the options.
    m_questionView.SetOptions(dialog.m_nCount, dialog.m_bNotepad, dialog.m_bBrowser, dialog.m_bPrinter);
    m_questionView.WriteOptions();
}
