#pragma once

#include <QByteArray>
#include <QString>

// What a test build of the game watches or replaces: the game as shipped installs no probe and
// reads nothing of the sort from its environment. A test build installs one before RunGame, an
// in-process test for its own length.
class IShellProbe {
public:
    virtual ~IShellProbe() = default;
    // What the running copy did when a later one asked it to come forward.
    virtual void Activation(const QByteArray& line) = 0;
    // The first frame reached the window.
    virtual void FirstPaint() = 0;
    // The program that opens files and addresses in place of xdg-open; empty for xdg-open.
    virtual QString Opener() = 0;
};

// Null unless a test installed one.
IShellProbe* ShellProbe();
void SetShellProbe(IShellProbe* probe);

// The whole program: services, data folders, the single instance, the window and the event loop.
int RunGame(int argc, char* argv[]);
