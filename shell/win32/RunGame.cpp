/*
 * Sets up the Windows services and runs the application between installing and clearing them. It
 * also holds the optional test probe pointer. The message and launcher services learn the main
 * frame's window only after InitInstance succeeds, and ExitInstance runs whether or not it did.
 */
#include "platform/Services.h"
#include "shell/win32/CMainFrame.h"
#include "shell/win32/CWinLauncher.h"
#include "shell/win32/CWinMessageService.h"
#include "shell/win32/CWinPrinterService.h"
#include "shell/win32/CZelvikApp.h"
#include "shell/win32/ShellProbe.h"

namespace {

IShellProbe* g_pProbe = nullptr;

} // namespace

IShellProbe* ShellProbe()
{
    return g_pProbe;
}

void SetShellProbe(IShellProbe* probe)
{
    g_pProbe = probe;
}

// Runs from the folder that holds Data\.
int RunGame()
{
    CWinMessageService messages;
    CWinLauncher launcher;
    CWinPrinterService printer;
    SetServices(CServices { &messages, &launcher, &printer });

    int result = 0;
    {
        // The block makes the application end its life before the services are cleared below.
        CZelvikApp zelvik;
        if (zelvik.InitInstance()) {
            messages.SetOwner(zelvik.GetMainFrame()->GetSafeHwnd());
            launcher.SetOwner(zelvik.GetMainFrame()->GetSafeHwnd());
            result = zelvik.Run();
        }
        zelvik.ExitInstance();
    }
    SetServices(CServices {});
    return result;
}
