/*
 * Registers the common controls and starts COM for the shell, each through a function looked up in
 * the system folder and each at most once per process.
 */
#include "shell/win32/SystemLibrary.h"

#include <commctrl.h>
#include <objbase.h>

bool LoadCommonControls()
{
    // The static is set on the first call only, so a failure is remembered and never retried.
    static const bool loaded = [] {
        using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto init = SystemFunction<Init>(L"comctl32.dll", "InitCommonControlsEx");
        const INITCOMMONCONTROLSEX controls { sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES };
        return init && init(&controls);
    }();
    return loaded;
}

void InitialiseComForShell()
{
    static const bool initialised = [] {
        using Init = HRESULT(WINAPI*)(void*, DWORD);
        const auto init = SystemFunction<Init>(L"ole32.dll", "CoInitializeEx");
        // Left initialised until the process ends, as the thread's apartment.
        return init && SUCCEEDED(init(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }();
    (void)initialised;
}
