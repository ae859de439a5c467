#pragma once

// What a test build of the game watches: the game as shipped installs no probe and reads nothing of
// the sort from its environment. A test build's own main installs one before RunGame.
class IShellProbe {
public:
    virtual ~IShellProbe() = default;
    // What a later copy did about the running one ("activate minimised=0 popup=frame").
    virtual void Activation(const char* line) = 0;
    // The first frame reached the window.
    virtual void FirstPaint() = 0;
};

// Null unless a test build installed one.
IShellProbe* ShellProbe();
void SetShellProbe(IShellProbe* probe);

// The whole program: services, the single instance, the window and its message loop. The exit code.
int RunGame();
