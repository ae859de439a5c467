#pragma once

#include "platform/win32/Windows.h"

#include <string>

// The module whose resources the shell uses: the program itself.
HINSTANCE ModuleInstance();

// The application title "カナリエ" (string 57344): the caption of the main window and of every
// message box.
std::wstring AppTitle();

// The modal dialog box of template `id` (DialogBoxParamW). When the system cannot show it (-1), the
// player is told so; the result is then -1.
INT_PTR ShowDialogBox(int id, HWND owner, DLGPROC proc, LPARAM param);

// Moves a dialog so that it stands centred over the window that owns it.
void CentreOverOwner(HWND window);
