#pragma once

#include "platform/win32/Windows.h"

#include <string>

// The options dialog (resource 132): the number of questions and the forms of the result. It edits
// and validates its four values and knows neither the test nor the option file.
class CEditOptionDlg {
public:
    CEditOptionDlg() = default;
    virtual ~CEditOptionDlg();
    CEditOptionDlg(const CEditOptionDlg&) = delete;
    CEditOptionDlg& operator=(const CEditOptionDlg&) = delete;

    // Runs the dialog modally: IDOK or IDCANCEL.
    INT_PTR DoModal(HWND owner);
    // The same dialog without a modal loop of its own, for tests that drive its controls; it ends
    // with Result() set and its window destroyed.
    HWND Create(HWND owner);

    HWND GetSafeHwnd() const { return m_hWnd; }
    INT_PTR Result() const { return m_nResult; }

    // Where the spin arrows take the count in `text`: one step within lower to upper, or the nearer
    // end when the field holds no number or one outside the range.
    static int StepFrom(const std::wstring& text, int delta, int lower, int upper);

    int m_nCount = 0;
    int m_bBrowser = 0;
    int m_bNotepad = 0;
    int m_bPrinter = 0;

private:
    enum class Exchange {
        ToControls,
        FromControls,
    };
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInitDialog();
    bool DoDataExchange(Exchange direction);
    void OnOK();
    void OnClickedNotepad();
    void OnClickedBrowser();
    void OnClickedPrinter();
    void UpdateOkButton();
    void FocusCount();
    bool OnSpin(int delta);
    void End(INT_PTR result);

    HWND m_hWnd = nullptr;
    bool m_bModal = false;
    INT_PTR m_nResult = 0;
};
