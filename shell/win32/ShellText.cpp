/*
 * Small helpers the shell shares: the program's module handle, its title from the string table,
 * centring a dialog over its owner, and opening a modal dialog that reports when it cannot be
 * opened.
 */
#include "shell/win32/ShellText.h"

#include "platform/Services.h"
#include "platform/Sjis.h"
#include "shell/win32/Resource.h"

HINSTANCE ModuleInstance()
{
    return GetModuleHandleW(nullptr);
}

std::wstring AppTitle()
{
    const wchar_t* text = nullptr;
    // With no buffer the call hands back the resource's own read-only text and its length.
    const int length = LoadStringW(ModuleInstance(), IDS_APP_TITLE, reinterpret_cast<wchar_t*>(&text), 0);
    // A missing or empty string falls back to the built-in title.
    if (length <= 0 || !text)
        return L"カナリエ";
    return std::wstring(text, static_cast<size_t>(length));
}

void CentreOverOwner(HWND window)
{
    HWND owner = GetWindow(window, GW_OWNER);
    RECT outer;
    RECT box;
    if (!owner || !GetWindowRect(owner, &outer) || !GetWindowRect(window, &box))
        return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Half the leftover space on each side: an owner at left 100 and 800 wide, with a dialog 300
    // wide, puts the dialog at x = 100 + 250 = 350. Size and Z order are kept.
    SetWindowPos(window, nullptr, outer.left + (outer.right - outer.left - width) / 2,
        outer.top + (outer.bottom - outer.top - height) / 2, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR ShowDialogBox(int id, HWND owner, DLGPROC proc, LPARAM param)
{
    const INT_PTR result = DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(id), owner, proc, param);
    // -1 is the call's own failure value, so only then is the player told.
    if (result == -1)
        ShowMessage(ToSjis("ダイアログボックスを開けません。"), MessageIcon::Error);
    return result;
}
