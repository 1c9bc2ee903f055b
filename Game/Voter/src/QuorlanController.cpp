#include "Game/Voter/QuorlanController.h"

#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/TimedRecycle.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/FrameworkError.h"
#include "CommonCore/Option.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Voter/Params.h"

#include <cmath>
#include <string>

namespace Game {

using Common::Assertion;
using Common::ComponentExtensions;

namespace {

// The converted voter carried by a VOTER_ENGAGED dispatch; none when the dispatch carried no
// parameters or no voter, which then scores without an effect.
Common::Option<Engine::SceneObject*> VoterObjectOf(const Common::Signal::ISignalParameters* parameters) {
    if (!parameters) {
        return Common::Option<Engine::SceneObject*>::NONE;
    }
    try {
        return parameters->GetParameter<Engine::SceneObject*>(Params::VOTER_OBJECT);
    } catch (const Common::FrameworkError&) {
        return Common::Option<Engine::SceneObject*>::NONE; // no parameter map, or no voter in it
    }
}

} // namespace

// ---- ShowParticleEffectMatcher ----

void QuorlanController::ShowParticleEffectMatcher::OnSome(Engine::SceneObject* const& voterGo) const {
    Common::PrefabManager* prefabs = pool.Get();
    if (!prefabs) {
        return;
    }
    Engine::SceneObject* effect = prefabs->Request(CONVERTED_EFFECT);
    if (!effect) {
        return; // the pool's cap of effects is reached: this conversion goes without one
    }
    effect->GetTransform().SetPosition(voterGo->GetTransform().Position());
    if (auto* particles = ComponentExtensions::GetRequiredComponent<Engine::ParticleSystem>(*effect)) {
        particles->Play();
    }
    if (auto* recycle = ComponentExtensions::GetRequiredComponent<Common::TimedRecycle>(*effect)) {
        recycle->Begin();
    }
}

// ---- QuorlanController ----

void QuorlanController::OnCreated() {
    Assertion::NotNull(voterGenerator, this);
    Assertion::NotNull(scoreLabel, this);
    Assertion::NotNull(timeBar, this);
    Assertion::NotNull(countdownLabel, this);
    Assertion::NotNull(gameEndAnimation, this);
    Assertion::NotNull(finalScoreLabel, this);
    Assertion::NotNull(titleScreen, this);
    Assertion::NotNull(pool, this);
    startCountTimer.emplace(startCountdownDuration);
    electionTimer.emplace(duration);
    // Undone when the controller goes, so neither channel is left calling a destroyed controller.
    registrations.Add(VOTER_ENGAGED,
                      Common::Signal::Signal::SignalListener::Bind<&QuorlanController::OnVoterEngaged>(this));
    registrations.Provide(
        HAS_STARTED,
        Common::Query<Common::AnyObject, bool>::Provider::Bind<&QuorlanController::HasStarted>(this));
    if (Engine::SceneObject* title = titleScreen.Get()) {
        title->SetActive(true);
    }
}

void QuorlanController::OnDestroying() {
    registrations.UndoAll();
}

void QuorlanController::StartGame() {
    // Acts once: a second tap before the title has gone would start the play over.
    Engine::SceneObject* title = titleScreen.Get();
    if (title && !title->ActiveSelf()) {
        return;
    }
    if (title) {
        title->SetActive(false);
    }
    Reset();
}

void QuorlanController::PlayAgain() {
    // Acts once per end screen: a second tap while the screen slides out would reset the new play.
    if (!gameEnded) {
        return;
    }
    if (Engine::Animation* animation = gameEndAnimation.Get()) {
        animation->Play(TRANSITION_OUT_GAME_END);
    }
    Reset();
}

void QuorlanController::GoToWebsite() {
    Engine::Browser::OpenUrl(websiteUrl);
}

void QuorlanController::Reset() {
    playing = true;
    ++plays;
    started = false;
    gameEnded = false;
    startCountTimer->Reset(startCountdownDuration);
    score = 0;
    ShowScore(scoreLabel.Get());
    electionTimer->Reset(duration);
    if (Engine::UiSlider* bar = timeBar.Get()) {
        bar->SetValue(electionTimer->GetRatio());
    }
    countdownText.Restart(countdownLabel.Get());
    // A second reset while a crowd is still being placed replaces that placement, not joins it.
    StopRoutine(generateRoutine);
    generateRoutine = 0;
    if (VoterGenerator* generator = voterGenerator.Get()) {
        generateRoutine = StartRoutine(generator->Generate());
    }
}

void QuorlanController::OnFrame() {
    if (!playing || gameEnded) {
        return;
    }
    if (started) {
        RunGameTimer();
    } else {
        RunStartCountdown();
    }
}

void QuorlanController::RunStartCountdown() {
    if (countdownText.Step(*startCountTimer, startCountdownDuration, countdownLabel.Get())) {
        started = true;
    }
}

void QuorlanController::RunGameTimer() {
    electionTimer->Update();
    Engine::UiSlider* bar = timeBar.Get();
    if (!electionTimer->HasElapsed()) {
        if (bar) {
            bar->SetValue(electionTimer->GetRatio());
        }
        return;
    }
    // Exactly full, whatever share the last frame reached.
    if (bar) {
        bar->SetValue(1.0f);
    }
    ShowScore(finalScoreLabel.Get());
    if (Engine::Animation* animation = gameEndAnimation.Get()) {
        animation->Play(TRANSITION_IN_GAME_END);
    }
    gameEnded = true;
}

void QuorlanController::OnVoterEngaged(const Common::Signal::ISignalParameters* parameters) {
    if (!started || !electionTimer || electionTimer->HasElapsed()) {
        return;
    }
    ++score;
    ShowScore(scoreLabel.Get());
    VoterObjectOf(parameters).Match(ShowParticleEffectMatcher{pool});
}

void QuorlanController::ShowScore(Engine::UiText* label) const {
    if (label) {
        label->SetText(std::to_string(score));
    }
}

} // namespace Game
