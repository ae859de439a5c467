#include "platform/Services.h"
#include "shell/win32/CMainFrame.h"
#include "shell/win32/CWinLauncher.h"
#include "shell/win32/CWinMessageService.h"
#include "shell/win32/CWinPrinterService.h"
#include "shell/win32/CZelvikApp.h"

#include <commctrl.h>
#include <objbase.h>

// Runs from the folder that holds Data\.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The shell's "open" verb may hand the address to components that want COM on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls { sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES };
    InitCommonControlsEx(&controls);

    CWinMessageService messages;
    CWinLauncher launcher;
    CWinPrinterService printer;
    SetServices(CServices { &messages, &launcher, &printer });

    int result = 0;
    {
        CZelvikApp zelvik;
        if (zelvik.InitInstance()) {
            messages.SetOwner(zelvik.GetMainFrame()->GetSafeHwnd());
            launcher.SetOwner(zelvik.GetMainFrame()->GetSafeHwnd());
            result = zelvik.Run();
        }
        zelvik.ExitInstance();
    }
    SetServices(CServices {});
    if (SUCCEEDED(com))
        CoUninitialize();
    return result;
}
