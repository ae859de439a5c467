/*
 * Runs the options dialog inside EditOptions: the dialog starts from the current values, which are
 * replaced, with true returned, only when it closes with OK.
 */
#include "shell/win32/CZelvikDoc.h"

#include "shell/win32/CEditOptionDlg.h"

void CZelvikDoc::OnEditOptions(HWND owner)
{
    EditOptions([owner](COptionValues& values) {
        CEditOptionDlg dialog;
        dialog.m_bNotepad = values.bNotepad;
        dialog.m_bBrowser = values.bBrowser;
        dialog.m_bPrinter = values.bPrinter;
        dialog.m_nCount = values.nCount;
        if (dialog.DoModal(owner) != IDOK)
            return false;
        values = COptionValues { dialog.m_nCount, dialog.m_bNotepad, dialog.m_bBrowser, dialog.m_bPrinter };
        return true;
    });
}
