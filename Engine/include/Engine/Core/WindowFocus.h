#pragma once

#include <cstdint>

namespace Engine {

// When the game last lost the player's attention: the window losing the keyboard focus, or being
// minimised or hidden. Platforms note each loss; a game that must not run on unattended (a play with a
// clock) compares the count with the one it saw last.
class WindowFocus {
public:
    static void NoteLost();
    // Losses noted since the runtime started.
    static uint64_t LossCount();
};

} // namespace Engine
