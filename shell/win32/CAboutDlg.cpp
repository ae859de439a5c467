#include "shell/win32/CAboutDlg.h"

#include "app/SupportSite.h"
#include "content/Globals.h"
#include "platform/win32/Wide.h"
#include "shell/win32/CNamedAccessible.h"
#include "shell/win32/Resource.h"
#include "shell/win32/ShellText.h"

INT_PTR CAboutDlg::DoModal(HWND owner)
{
    return ShowDialogBox(IDD_ABOUTBOX, owner, DialogProc, 0);
}

INT_PTR CALLBACK CAboutDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SUPPORT_SITE:
            OnSupportSite();
            return TRUE;
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

BOOL CAboutDlg::OnInitDialog(HWND dialog)
{
    SetDlgItemTextW(dialog, IDC_SUPPORT_SITE, WideFromSjis(g_strSupportSite).c_str());
    // Screen readers name the box by its text, though no caption bar shows it.
    SetWindowTextW(dialog, L"カナリエのバージョン情報");
    GiveAccessibleName(GetDlgItem(dialog, IDC_ABOUT_ICON), L"カナリエのアイコン");
    CentreOverOwner(dialog);
    // The support-site button is the default and has the focus: Enter opens the address.
    SendMessageW(dialog, DM_SETDEFID, IDC_SUPPORT_SITE, 0);
    SetFocus(GetDlgItem(dialog, IDC_SUPPORT_SITE));
    return FALSE;
}

void CAboutDlg::OnSupportSite()
{
    OpenSupportSite(g_strSupportSite);
}
