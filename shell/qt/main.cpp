#include "shell/qt/ShellProbe.h"

int main(int argc, char* argv[])
{
    return RunGame(argc, argv);
}
