#pragma once

// The key codes the game reacts to: the system's own on Windows, the same values elsewhere.
#ifdef _WIN32
#include "platform/win32/Windows.h"
#else
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_ESCAPE = 0x1B;
#endif
