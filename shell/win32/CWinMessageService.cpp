/*
 * Shows a message box whose icon comes from BoxType, owned by the thread's active window or, when
 * there is none, by the stored owner if it is still a window.
 */
#include "shell/win32/CWinMessageService.h"

#include "platform/win32/Wide.h"
#include "shell/win32/ShellText.h"

UINT CWinMessageService::BoxType(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return MB_OK | MB_ICONERROR;
    case MessageIcon::Information:
        return MB_OK | MB_ICONINFORMATION;
    case MessageIcon::Exclamation:
        // Exclamation, and any value outside the three cases, falls through to the exclamation
        // style below.
        break;
    }
    return MB_OK | MB_ICONEXCLAMATION;
}

void CWinMessageService::ShowMessage(const std::string& textSjis, MessageIcon icon)
{
    HWND owner = GetActiveWindow();
    if (!owner && m_hOwner && IsWindow(m_hOwner))
        owner = m_hOwner;
    MessageBoxW(owner, WideFromSjis(textSjis).c_str(), AppTitle().c_str(), BoxType(icon));
}
