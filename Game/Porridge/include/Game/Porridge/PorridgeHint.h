#pragma once

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

// The porridge game's first-play hint: take a bowl, fill it with lugaw, add the toppings the order
// shows, drag it to the customer.
void BuildPorridgeHint(Engine::Scene& scene, Engine::SceneObject& titleScreen);

} // namespace Game
