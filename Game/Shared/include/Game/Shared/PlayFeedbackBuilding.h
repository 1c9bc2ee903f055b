#pragma once

// What both games' scenes add so that the HUD answers the play: the score pops as it rises, the start
// countdown beeps and pops, the clock announces its last seconds and the end, and every button clicks.

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/PlayTimeCues.h"
#include "Game/Shared/SoundEffectManager.h"

#include <vector>

namespace Game::SceneBuilding {

// The clock's and countdown's sounds, for the scene's effects table.
void AppendPlayCueSounds(std::vector<SoundEffectEntry>& table);

// Adds the cues to `flow` (after the component that runs the clock, so that they follow it in its
// frame) and the pops to the labels; the buttons of every canvas of the scene click through `effects`.
PlayTimeCues& AddPlayFeedback(Engine::Scene& scene, Engine::SceneObject& flow, Engine::UiText& scoreLabel,
                              Engine::UiText& countdownLabel, Engine::UiSlider& timeBar, float playSeconds,
                              Engine::AudioSource& effects, Engine::UiText* timeLeftLabel = nullptr);

} // namespace Game::SceneBuilding
