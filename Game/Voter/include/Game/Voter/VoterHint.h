#pragma once

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

// The voter game's first-play hint: each kind of voter with the taps that win it over, the troll
// included, and the won voter that takes no more.
void BuildVoterHint(Engine::Scene& scene, Engine::SceneObject& titleScreen);

} // namespace Game
