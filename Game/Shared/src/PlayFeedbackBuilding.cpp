/*
 * Gives a play its sounds and movement: one function fills the sound table with the cues' clips,
 * the other puts the pops on the labels and PlayTimeCues on the flow object. PlayTimeCues then
 * asks for the sounds by the same ids as in the table.
 */
#include "Game/Shared/PlayFeedbackBuilding.h"

#include "Game/Content/UiSounds.h"
#include "Game/Shared/EndScreenSummary.h"
#include "Game/Shared/PlaySoundEffectDispatcher.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/UiPop.h"

#include <string>

namespace Game::SceneBuilding {

// Rows are added after those the caller already has.
void AppendPlayCueSounds(std::vector<SoundEffectEntry>& table) {
    const auto& sounds = Content::GetUiSounds();
    table.push_back({PlayTimeCues::BEEP, sounds.countBeep, 0.8f});
    table.push_back({PlayTimeCues::GO, sounds.countGo, 0.9f});
    table.push_back({PlayTimeCues::TICK, sounds.clockTick, 0.8f});
    table.push_back({PlayTimeCues::TIME_UP, sounds.timeUp, 1.0f});
    table.push_back({std::string(SoundEffectsIds::CLICK), sounds.click, 1.0f});
    table.push_back({EndScreenSummary::NEW_BEST_SOUND, sounds.newBest, 1.0f});
}

PlayTimeCues& AddPlayFeedback(Engine::Scene& scene, Engine::SceneObject& flow, Engine::UiText& scoreLabel,
                              Engine::UiText& countdownLabel, Engine::UiSlider& timeBar, float playSeconds,
                              Engine::AudioSource& effects, Engine::UiText* timeLeftLabel) {
    auto& scorePop = scoreLabel.Owner().AddComponent<UiPop>();
    scorePop.watchNumber = true;
    scorePop.scale = 1.45f;
    // This pop does not watch a number; PlayTimeCues sets it off at each new count.
    auto& countdownPop = countdownLabel.Owner().AddComponent<UiPop>();
    countdownPop.scale = 1.3f;
    countdownPop.seconds = 0.35f;
    auto& cues = flow.AddComponent<PlayTimeCues>();
    cues.countdownLabel = countdownLabel;
    cues.countdownPop = countdownPop;
    cues.timeBar = timeBar;
    cues.duration = playSeconds;
    // Left empty, the reference makes PlayTimeCues skip the written time and follow the bar alone.
    if (timeLeftLabel) {
        cues.timeLeftLabel = *timeLeftLabel;
    }
    // The dispatcher must already be on the effects' object, as AddSound puts it; otherwise the
    // buttons get no click here.
    if (auto* click = effects.Owner().GetComponent<PlaySoundEffectDispatcher>()) {
        GiveButtonsClicks(scene, *click);
    }
    return cues;
}

} // namespace Game::SceneBuilding
