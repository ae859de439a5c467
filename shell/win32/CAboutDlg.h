#pragma once

#include "platform/win32/Windows.h"

// The About box (resource 100): product, version and the support-site button, which opens the
// address and leaves the box open. It has no caption bar and opens centred over its owner.
class CAboutDlg {
public:
    INT_PTR DoModal(HWND owner);

    // The box's dialog procedure; tests create the box with it without a modal loop.
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static BOOL OnInitDialog(HWND dialog);
    static void OnSupportSite();
};
