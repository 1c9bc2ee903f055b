#pragma once

#include <string_view>

namespace Game {

// Keys of signal parameters shared by the games.
struct Params {
    // The scene object of the voter that a tap has just converted.
    static constexpr std::string_view VOTER_OBJECT = "VoterObject";
};

} // namespace Game
