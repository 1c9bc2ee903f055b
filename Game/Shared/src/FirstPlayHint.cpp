/*
 * Shows a hint until it is dismissed, for a game not yet recorded as played. The first frame step
 * pushes the hint's input layer and Dismiss pops it. Recording is separate: it waits for the title
 * screen to go inactive, so a hint dismissed on the title screen alone comes back next time.
 */
#include "Game/Shared/FirstPlayHint.h"

#include "Common.Components/Input/InputLayerManager.h"
#include "CommonCore/Assertion.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlaySoundEffect.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/SoundEffectsIds.h"

#include <string>

namespace Game {

void FirstPlayHint::OnCreated() {
    Common::Assertion::NotNull(hintRoot, this);
    Common::Assertion::NotNull(titleScreen, this);
    recorded = PlayedGames::HasPlayed(game);
    showing = !recorded;
    if (Engine::SceneObject* root = hintRoot.Get()) {
        root->SetActive(showing);
    }
}

void FirstPlayHint::OnFrame() {
    // Pushed on the first frame rather than at creation: the layer stack may be made after this.
    if (showing && !pushed) {
        pushed = true;
        Common::InputLayerManager::PushInputLayer(LAYER_NAME);
    }
    if (!recorded) {
        const Engine::SceneObject* title = titleScreen.Get();
        if (title && !title->ActiveSelf()) {
            recorded = true;
            PlayedGames::MarkPlayed(game);
        }
    }
}

void FirstPlayHint::Dismiss() {
    if (!showing) {
        return;
    }
    showing = false;
    // A dismissal before the first frame step has no layer to pop, and with showing already false
    // none is pushed later.
    if (pushed) {
        Common::InputLayerManager::PopInputLayer(LAYER_NAME);
    }
    if (Engine::SceneObject* root = hintRoot.Get()) {
        root->SetActive(false);
    }
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(SoundEffectsIds::CLICK)));
}

} // namespace Game
