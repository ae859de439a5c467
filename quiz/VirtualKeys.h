#pragma once

// The key codes the game reacts to (the values Windows gives them).
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_ESCAPE = 0x1B;
