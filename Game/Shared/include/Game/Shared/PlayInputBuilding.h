#pragma once

// Builds what every play of a game takes input through: an input layer stack with its manager, the
// world's layer "GameLayer" seen through the game camera, "HudLayer" above it with the HUD's pause
// button, and the pause menu, a modal layer over both.

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/Sprite.h"
#include "Game/Shared/NameEntry.h"
#include "Game/Shared/PauseMenu.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/WorldInput.h"

#include <vector>

namespace Game::SceneBuilding {

struct PauseMenuLook {
    Engine::SpriteRef white;
    Engine::SpriteRef panel;
    ButtonStyle buttons;
    Engine::Color textColor{0, 0, 0, 1};
    Engine::Color shadeColor{0, 0, 0, 1};
    Engine::Color resumeTint{1, 1, 1, 1};
    Engine::Color quitTint{1, 1, 1, 1};
    Engine::Color pauseTint{1, 1, 1, 1};
};

struct PlayInput {
    WorldInput* world = nullptr;
    PauseMenu* pause = nullptr;
};

// pauseButtonPosition is from the top centre of the HUD, in canvas units. The world's colliders are
// those of the scene; pooled ones add themselves (WorldInput::AddTouchCollider).
PlayInput BuildPlayInput(Engine::Scene& scene, Engine::SceneObject& hud, Engine::SceneObject& titleScreen,
                         const PauseMenuLook& look, Engine::Vector2 pauseButtonPosition,
                         const std::vector<Engine::Weak<Engine::BoxCollider2D>>& worldColliders);

// The end screen's name field "NameField", with a hint while it is empty.
NameEntry& AddNameField(Engine::Scene& scene, Engine::SceneObject& parent, Engine::Vector2 position,
                        Engine::Vector2 size, const PauseMenuLook& look);
// The same hint and entry on a text field that another builder made (the high-score board's).
NameEntry& AddNameEntry(Engine::Scene& scene, Engine::UiInputField& input, Engine::Vector2 size,
                        Engine::Color textColor);

} // namespace Game::SceneBuilding
