#pragma once

#include "platform/win32/Windows.h"

// A function of a system DLL looked up when first needed. The shell, COM, common-control and
// spooler libraries (and, under them, the print system's) are loaded only once the player opens a
// report, a dialog or prints, so a game that is only played keeps its memory small. Only the
// system folder is searched: the game's own folder is the player's and may hold anything.
template <typename Function> Function SystemFunction(const wchar_t* library, const char* name)
{
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The up-down control's class, registered before the options dialog first opens.
bool LoadCommonControls();
// COM on this thread, which the shell's "open" verb may hand work to; once, before the first launch.
void InitialiseComForShell();
