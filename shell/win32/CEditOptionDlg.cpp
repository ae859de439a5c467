/*
 * Runs the options dialog over four public fields: the question count and three result flags.
 * DoModal or Create shows the window, DialogProc ties this object to it at WM_INITDIALOG, and
 * OnMessage routes each message. The fields are written to the controls once at the start. The
 * count is read back only when OK validates it. Each checkbox click writes its own flag at once
 * and re-decides whether OK is enabled. End closes the window with EndDialog or DestroyWindow,
 * depending on how the dialog was started.
 */
#include "shell/win32/CEditOptionDlg.h"

#include "app/OptionsExchange.h"
#include "content/OptionFile.h"
#include "platform/win32/Wide.h"
#include "shell/win32/CNamedAccessible.h"
#include "shell/win32/Resource.h"
#include "shell/win32/ShellText.h"
#include "shell/win32/SystemLibrary.h"

#include <algorithm>
#include <commctrl.h>

namespace {

void FlagToBox(int& flag, HWND dialog, int id)
{
    CheckDlgButton(dialog, id, FlagShowsChecked(flag) ? BST_CHECKED : BST_UNCHECKED);
}

int FlagFromBox(HWND dialog, int id)
{
    return FlagFromChecked(IsDlgButtonChecked(dialog, id) == BST_CHECKED);
}

std::wstring ControlText(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    // The buffer holds the reported length plus the terminator; cutting it to what was really
    // copied leaves no trailing nulls, even when the copy fails and returns 0.
    std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

} // namespace

CEditOptionDlg::~CEditOptionDlg()
{
    // Only a modeless window is destroyed here; a modal one is ended by its own loop, and DoModal
    // clears the handle afterwards.
    if (m_hWnd && !m_bModal)
        DestroyWindow(m_hWnd);
}

INT_PTR CEditOptionDlg::DoModal(HWND owner)
{
    m_bModal = true;
    LoadCommonControls();
    m_nResult = ShowDialogBox(IDD_EDIT_OPTION, owner, DialogProc, reinterpret_cast<LPARAM>(this));
    // The window no longer exists once the modal loop returns, so the stale handle is dropped.
    m_hWnd = nullptr;
    return m_nResult;
}

HWND CEditOptionDlg::Create(HWND owner)
{
    m_bModal = false;
    m_nResult = 0;
    LoadCommonControls();
    CreateDialogParamW(ModuleInstance(), MAKEINTRESOURCEW(IDD_EDIT_OPTION), owner, DialogProc,
        reinterpret_cast<LPARAM>(this));
    return m_hWnd;
}

INT_PTR CALLBACK CEditOptionDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before WM_INITDIALOG find no pointer stored yet and get FALSE, the
    // default handling.
    auto* self = reinterpret_cast<CEditOptionDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CEditOptionDlg*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // Set here so that Create can return the handle once CreateDialogParamW comes back.
        self->m_hWnd = dialog;
    }
    return self ? self->OnMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CEditOptionDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            End(IDCANCEL);
            return TRUE;
        case IDC_CHECK_NOTEPAD:
            if (HIWORD(wParam) == BN_CLICKED)
                OnClickedNotepad();
            return TRUE;
        case IDC_CHECK_BROWSER:
            if (HIWORD(wParam) == BN_CLICKED)
                OnClickedBrowser();
            return TRUE;
        case IDC_CHECK_PRINTER:
            if (HIWORD(wParam) == BN_CLICKED)
                OnClickedPrinter();
            return TRUE;
        default:
            return FALSE;
        }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // The header is checked before the cast, since NMUPDOWN begins with this NMHDR.
        if (header->idFrom == IDC_SPIN_COUNT && header->code == UDN_DELTAPOS) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            // The step is ours; the control's own change is cancelled.
            SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, OnSpin(change->iDelta) ? TRUE : FALSE);
            return TRUE;
        }
        return FALSE;
    }
    case WM_NCDESTROY:
        // Clearing the handle as a modeless window dies keeps the destructor from destroying it a
        // second time.
        if (!m_bModal)
            m_hWnd = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CEditOptionDlg::OnInitDialog()
{
    // The fields go into the controls before the spin range is set.
    DoDataExchange(Exchange::ToControls);
    SendDlgItemMessageW(m_hWnd, IDC_SPIN_COUNT, UDM_SETRANGE32, kMinQuestionCount, kMaxQuestionCount);
    // The arrows show no text a reader could name them by.
    GiveAccessibleName(GetDlgItem(m_hWnd, IDC_SPIN_COUNT), L"出題する問題数を増やす・減らす");
    CentreOverOwner(m_hWnd);
    // The focus goes to the first tab stop, the count field, with its text selected.
    return TRUE;
}

bool CEditOptionDlg::DoDataExchange(Exchange direction)
{
    HWND edit = GetDlgItem(m_hWnd, IDC_EDIT_COUNT);
    if (direction == Exchange::ToControls) {
        SetWindowTextW(edit, std::to_wstring(m_nCount).c_str());
        FlagToBox(m_bBrowser, m_hWnd, IDC_CHECK_BROWSER);
        FlagToBox(m_bNotepad, m_hWnd, IDC_CHECK_NOTEPAD);
        FlagToBox(m_bPrinter, m_hWnd, IDC_CHECK_PRINTER);
        return true;
    }
    // When ExchangeCountField reports false the dialog stays open, the count field takes the focus
    // with its text selected, and the three flags keep their earlier values.
    if (!ExchangeCountField(SjisFromWide(ControlText(edit)), m_nCount)) {
        FocusCount();
        return false;
    }
    m_bBrowser = FlagFromBox(m_hWnd, IDC_CHECK_BROWSER);
    m_bNotepad = FlagFromBox(m_hWnd, IDC_CHECK_NOTEPAD);
    m_bPrinter = FlagFromBox(m_hWnd, IDC_CHECK_PRINTER);
    return true;
}

void CEditOptionDlg::FocusCount()
{
    HWND edit = GetDlgItem(m_hWnd, IDC_EDIT_COUNT);
    // WM_NEXTDLGCTL with TRUE moves the focus through the dialog manager, which also keeps the
    // default button's highlight right.
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

void CEditOptionDlg::OnOK()
{
    // A disabled OK confirms nothing, whichever way it is reached.
    if (!IsWindowEnabled(GetDlgItem(m_hWnd, IDOK)))
        return;
    // A count that fails validation leaves the dialog open.
    if (DoDataExchange(Exchange::FromControls))
        End(IDOK);
}

void CEditOptionDlg::OnClickedNotepad()
{
    m_bNotepad = FlagFromBox(m_hWnd, IDC_CHECK_NOTEPAD);
    UpdateOkButton();
}

void CEditOptionDlg::OnClickedBrowser()
{
    m_bBrowser = FlagFromBox(m_hWnd, IDC_CHECK_BROWSER);
    UpdateOkButton();
}

void CEditOptionDlg::OnClickedPrinter()
{
    m_bPrinter = FlagFromBox(m_hWnd, IDC_CHECK_PRINTER);
    UpdateOkButton();
}

void CEditOptionDlg::UpdateOkButton()
{
    // Only the three flags decide whether OK is enabled; the count takes no part until OK is
    // pressed.
    EnableWindow(GetDlgItem(m_hWnd, IDOK), CanConfirmOptions(m_bNotepad, m_bBrowser, m_bPrinter));
}

int CEditOptionDlg::StepFrom(const std::wstring& text, int delta, int lower, int upper)
{
    return SpinStepFrom(SjisFromWide(text), delta, lower, upper);
}

bool CEditOptionDlg::OnSpin(int delta)
{
    HWND edit = GetDlgItem(m_hWnd, IDC_EDIT_COUNT);
    // The control's up arrow counts up.
    const int value = StepFrom(ControlText(edit), delta > 0 ? 1 : -1, kMinQuestionCount, kMaxQuestionCount);
    SetWindowTextW(edit, std::to_wstring(value).c_str());
    // The control's own position is kept equal to the shown value.
    SendDlgItemMessageW(m_hWnd, IDC_SPIN_COUNT, UDM_SETPOS32, 0, value);
    return true;
}

void CEditOptionDlg::End(INT_PTR result)
{
    m_nResult = result;
    if (m_bModal) {
        // EndDialog only tells the modal loop to finish, so m_hWnd stays valid until DoModal
        // returns.
        EndDialog(m_hWnd, result);
        return;
    }
    // A modeless dialog is destroyed at once, and its WM_NCDESTROY then clears m_hWnd.
    DestroyWindow(m_hWnd);
}
