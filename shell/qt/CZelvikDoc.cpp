/*
 * Edits the options through the base document's EditOptions. The callback fills the dialog from
 * the current values and returns false on cancel; once the dialog is accepted, it writes the
 * dialog's choices back and returns true.
 */
#include "shell/qt/CZelvikDoc.h"

#include "shell/qt/CEditOptionDlg.h"

void CZelvikDoc::OnEditOptions()
{
    EditOptions([this](COptionValues& values) {
        CEditOptionDlg dialog(m_pDialogOwner.data());
        dialog.m_bNotepad = values.bNotepad;
        dialog.m_bBrowser = values.bBrowser;
        dialog.m_bPrinter = values.bPrinter;
        dialog.m_nCount = values.nCount;
        if (dialog.DoModal() != QDialog::Accepted)
            return false;
        values = COptionValues { dialog.m_nCount, dialog.m_bNotepad, dialog.m_bBrowser, dialog.m_bPrinter };
        return true;
    });
}
