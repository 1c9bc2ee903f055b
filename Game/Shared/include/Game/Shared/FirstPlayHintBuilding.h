#pragma once

// Builds a game's first-play hint: a card of steps, each a small picture and a line of text, on a
// canvas of its own over the game's screens (below the pause menu and the mute button), with the
// FirstPlayHint that shows it until the game's first play.

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Game/Shared/FirstPlayHint.h"

#include <string>
#include <vector>

namespace Game::SceneBuilding {

struct HintLook {
    Engine::SpriteRef white;
    Engine::SpriteRef panel;
    Engine::Color textColor{0, 0, 0, 1};
    Engine::Color shadeColor{0, 0, 0, 0.5f};
    Engine::Color accentColor{1, 1, 1, 1}; // the step numbers and the closing line
    bool numbered = true;                  // steps in an order; false for a list of things side by side
};

// One picture of a step, placed from the centre of the step's picture box (100 x 100 canvas units).
struct HintPicture {
    Engine::SpriteRef sprite;
    Engine::Vector2 offset;
    Engine::Vector2 size;
};

struct HintStep {
    std::vector<HintPicture> pictures;
    std::string text;
};

FirstPlayHint& BuildFirstPlayHint(Engine::Scene& scene, Engine::SceneObject& titleScreen, std::string game,
                                  std::string heading, const std::vector<HintStep>& steps,
                                  const HintLook& look);

} // namespace Game::SceneBuilding
