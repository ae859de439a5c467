#pragma once

#include "platform/win32/Windows.h"

#include <string>

// The module whose resources the shell uses: the program itself.
HINSTANCE ModuleInstance();

// The application title "カナリエ" (string 57344): the caption of the main window and of every
// message box.
std::wstring AppTitle();

// Tells the player that a dialog box could not be opened (DialogBoxParamW answered -1). Returns -1.
INT_PTR DialogFailed();

// Moves a dialog so that it stands centred over the window that owns it.
void CentreOverOwner(HWND window);
