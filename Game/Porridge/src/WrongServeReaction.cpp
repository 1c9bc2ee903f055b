/*
 * Plays the reaction to a wrong serve: the figure shakes, a mark pops up and fades, and a sound is
 * requested. React starts it, OnFrame advances it, and Show sets the pose for a given time, so the
 * pose depends on the elapsed time and not on earlier frames. Stop restores the resting state. A
 * negative elapsed time means that nothing is playing.
 */
#include "Game/Porridge/WrongServeReaction.h"

#include "Common.Components/Time/TimeReferencePool.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Time.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlaySoundEffect.h"
#include "Game/Shared/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Game {

namespace {

constexpr float POP_SECONDS = 0.12f;
constexpr float SETTLE_SECONDS = 0.22f;
constexpr float FADE_FROM = 0.75f;
constexpr float POP_FROM = 0.5f;
constexpr float POP_TO = 1.2f;

} // namespace

void WrongServeReaction::OnCreated() {
    Common::Assertion::NotNull(figure, this);
    Common::Assertion::NotNull(mark, this);
    Stop();
}

void WrongServeReaction::React() {
    // A second call during a reaction simply starts it over.
    elapsed = 0.0f;
    if (Engine::SpriteRenderer* cross = mark.Get()) {
        cross->Owner().SetActive(true);
    }
    // Sets the first pose at once, so the mark does not appear with the scale and alpha left from
    // the last run.
    Show(0.0f);
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(SIGH_SOUND)));
}

void WrongServeReaction::OnFrame() {
    if (elapsed < 0.0f) {
        return;
    }
    // Uses the default time reference's scale, so the reaction slows or halts along with it.
    elapsed +=
        Engine::Time::DeltaTime() * Common::Time::TimeReferencePool::GetInstance().GetDefault()->TimeScale();
    if (elapsed >= MARK_SECONDS) {
        Stop();
        return;
    }
    Show(elapsed);
}

void WrongServeReaction::OnDisabled() {
    // Back in its pool: the next customer made from this object starts calm.
    Stop();
}

void WrongServeReaction::Show(float t) {
    if (Engine::SceneObject* body = figure.Get()) {
        float x = 0.0f;
        if (t < SHAKE_SECONDS && !PlayerSettings::ReducedMotion()) {
            // Falls from 1 to 0 over the shake, so the figure is back at the centre when the shake
            // ends, without a jump.
            const float fading = 1.0f - t / SHAKE_SECONDS;
            x = shakeAmplitude * fading * std::sin(2.0f * std::numbers::pi_v<float> * shakesPerSecond * t);
        }
        body->GetTransform().SetLocalPosition({x, 0, 0});
    }
    if (Engine::SpriteRenderer* cross = mark.Get()) {
        float scale = 1.0f;
        if (t < POP_SECONDS) {
            // Grows from 0.5 to 1.2; halfway, at 0.06 s, the scale is 0.85.
            scale = POP_FROM + (POP_TO - POP_FROM) * (t / POP_SECONDS);
        } else if (t < SETTLE_SECONDS) {
            // Shrinks from 1.2 back to 1; at 0.17 s, halfway through this part, the scale is 1.1.
            scale = POP_TO + (1.0f - POP_TO) * ((t - POP_SECONDS) / (SETTLE_SECONDS - POP_SECONDS));
        }
        // With reduced motion the mark still appears and fades, but keeps its full size.
        if (PlayerSettings::ReducedMotion()) {
            scale = 1.0f;
        }
        cross->Owner().GetTransform().SetLocalScale({scale, scale, 1});
        // Opaque up to FADE_FROM, then falls evenly to reach zero at MARK_SECONDS, just when
        // OnFrame stops the reaction.
        const float fade = t <= FADE_FROM ? 1.0f : 1.0f - (t - FADE_FROM) / (MARK_SECONDS - FADE_FROM);
        cross->color.a = std::clamp(fade, 0.0f, 1.0f);
    }
}

void WrongServeReaction::Stop() {
    elapsed = -1.0f;
    if (Engine::SceneObject* body = figure.Get()) {
        // The figure's rest position is taken to be its parent's origin; an offset set on the
        // figure itself would be lost here.
        body->GetTransform().SetLocalPosition({0, 0, 0});
    }
    if (Engine::SpriteRenderer* cross = mark.Get()) {
        cross->Owner().SetActive(false);
    }
}

} // namespace Game
