#pragma once

#include <string_view>

namespace Game {

// Ids of the sound effects the games ask for.
struct SoundEffectsIds {
    static constexpr std::string_view ENGAGED = "Engaged";
    static constexpr std::string_view CONVERTED = "Converted";
    static constexpr std::string_view VALID = "Valid";
    static constexpr std::string_view INVALID = "Invalid";
    static constexpr std::string_view REFILL = "Refill";
    static constexpr std::string_view CORRECT_BOWL = "CorrectBowl";
    static constexpr std::string_view WRONG_BOWL = "WrongBowl";
    static constexpr std::string_view DISCARD = "Discard";
    // A button or a card of the screens taps: every game scene's table holds it.
    static constexpr std::string_view CLICK = "Click";
};

} // namespace Game
