/*
 * Turns what the HUD shows into sounds and colours, without being told about the play's state.
 * Each frame it compares the countdown's text and the time bar's value with those of the frame
 * before: a new count beeps, a growing bar ticks near its end, and a falling bar starts everything
 * afresh.
 */
#include "Game/Shared/PlayTimeCues.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlaySoundEffect.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Game {

namespace {

constexpr float FLASH_SECONDS = 0.15f;

void PlaySound(const char* id) {
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(id)));
}

} // namespace

void PlayTimeCues::OnCreated() {
    if (const Engine::UiSlider* bar = timeBar.Get()) {
        calmColor = bar->fillColor;
        lastValue = bar->Value();
    }
}

void PlayTimeCues::OnFrame() {
    FollowCountdown();
    FollowClock();
}

void PlayTimeCues::FollowCountdown() {
    const Engine::UiText* label = countdownLabel.Get();
    const bool shown = label && label->IsActiveAndEnabled() && !label->text.empty();
    if (!shown) {
        // Forgetting the count lets the next countdown sound even if it starts with the same
        // character.
        countdownShown = false;
        return;
    }
    const char first = label->text[0];
    if (countdownShown && first == shownCount) {
        return;
    }
    countdownShown = true;
    shownCount = first;
    PlaySound(first == 'G' ? GO : BEEP);
    if (UiPop* pop = countdownPop.Get()) {
        pop->Pop();
    }
}

void PlayTimeCues::ShowTimeLeft(float remaining) {
    // The small offset absorbs rounding: 59.00005 still shows as 59 instead of 60, while 58.5
    // rounds up to 59.
    const auto seconds = static_cast<int32_t>(std::ceil(std::max(0.0f, remaining) - 0.0001f));
    Engine::UiText* label = timeLeftLabel.Get();
    if (!label || seconds == shownSecondsLeft) {
        return;
    }
    shownSecondsLeft = seconds;
    // "m:ss" into a buffer of its own: no text is built on the heap each second.
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    label->SetText(text);
}

void PlayTimeCues::FollowClock() {
    Engine::UiSlider* bar = timeBar.Get();
    if (!bar) {
        return;
    }
    const float value = bar->Value();
    if (value < lastValue) {
        // Back toward empty: a new play.
        timeUp = false;
        lastWholeSecond = -1;
        flash = 0.0f;
    }
    // A bar that stands still, as in a pause, makes no sound.
    const bool running = value > lastValue;
    lastValue = value;
    const float remaining = (1.0f - value) * duration;
    ShowTimeLeft(remaining);
    // An empty bar stays calm, even if the whole duration is within hurrySeconds.
    const bool hurry = value > 0.0f && remaining <= hurrySeconds && !timeUp;
    if (running && !timeUp) {
        if (value >= 1.0f) {
            timeUp = true;
            PlaySound(TIME_UP);
        } else if (hurry) {
            // One tick for each second begun: 4.9 and 4.1 both give 5, then 3.9 gives 4 and ticks
            // again.
            const auto whole = static_cast<int32_t>(std::ceil(remaining));
            if (whole != lastWholeSecond) {
                lastWholeSecond = whole;
                flash = FLASH_SECONDS;
                PlaySound(TICK);
            }
        }
    }
    flash = std::max(0.0f, flash - Engine::Time::DeltaTime());
    // After time is up the hurry colour stays until the bar falls back.
    Engine::Color color = hurry || timeUp ? hurryColor : calmColor;
    if (flash > 0.0f) {
        // Each tick lights the bar up for a moment.
        color = Engine::Color{std::min(1.0f, color.r + 0.35f), std::min(1.0f, color.g + 0.35f),
                              std::min(1.0f, color.b + 0.35f), color.a};
    }
    bar->fillColor = color;
}

} // namespace Game
