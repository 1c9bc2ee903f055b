#pragma once

// The porridge scene's answers to the player that are not part of a rule: a stock badge on every
// source and the reward burst of a correct serving.

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Porridge/IngredientSource.h"
#include "Game/Porridge/SourceStockBadge.h"

namespace Game::SceneBuilding {

// The badge "Stock.<id>" on the canvas at `canvasPosition` (the source's top-right corner).
SourceStockBadge& AddSourceStockBadge(Engine::Scene& scene, Engine::SceneObject& canvas,
                                      IngredientSource& source, Engine::SpriteRenderer& tile,
                                      Engine::SceneObject& refillButton, Engine::Vector2 canvasPosition);

// The burst "ServeBurst" at `where`, played by each correct serving.
void AddServeBurst(Engine::Scene& scene, Engine::Vector3 where, int32_t sortingOrder);

} // namespace Game::SceneBuilding
