/*
 * The Windows entry point: everything runs inside RunGame.
 */
#include "shell/win32/ShellProbe.h"

#include "platform/win32/Windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return RunGame();
}
