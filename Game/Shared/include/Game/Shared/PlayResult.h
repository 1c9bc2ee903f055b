#pragma once

#include <cstdint>
#include <string>

namespace Game {

// What a finished play leaves behind for a board of high scores: the score and the name the player
// typed on the end screen (empty until one is typed).
struct PlayResult {
    std::string playerName;
    int32_t score = 0;
};

} // namespace Game
