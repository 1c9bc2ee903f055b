#pragma once

#include <string>
#include <utility>

namespace Game {

// Asks for one sound effect by its id.
struct PlaySoundEffect {
    std::string id;

    PlaySoundEffect() = default;
    explicit PlaySoundEffect(std::string soundId) : id(std::move(soundId)) {}
};

} // namespace Game
