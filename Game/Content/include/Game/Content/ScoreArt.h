#pragma once

#include "Engine/Render/Sprite.h"

#include <array>

namespace Game::Content {

// The high-score board's pictures, drawn by our own code on first use.
struct ScoreArt {
    static constexpr int MEDAL_SIZE = 48;
    // First, second and third place: a gold, a silver and a bronze medal on a ribbon, each
    // MEDAL_SIZE x MEDAL_SIZE, named "MedalGold", "MedalSilver", "MedalBronze".
    std::array<Engine::SpriteRef, 3> medals;
    Engine::SpriteRef white; // 4 x 4 white, for plain tinted rectangles
    // A white point down (~44 x 24) with a dark outline, tinted: joins a selected tab to its board.
    Engine::SpriteRef tabPointer;
};

// Made on first use, kept for the run.
const ScoreArt& GetScoreArt();

} // namespace Game::Content
