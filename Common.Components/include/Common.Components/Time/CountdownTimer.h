#pragma once

#include "Common.Components/Time/TimeReference.h"
#include "CommonCore/FloatExtensions.h"

#include <memory>
#include <string>
#include <string_view>

namespace Common {

// A polled countdown: its owner calls Update once per frame and asks HasElapsed or GetRatio. Time
// advances by the engine's frame time times the scale of the timer's reference. A plain value with no
// registration anywhere, so a timer only moves in frames in which its owner updates it.
class CountdownTimer {
public:
    // Uses the default reference.
    explicit CountdownTimer(float countdownTime);
    // Throws CantBeNullException for a missing reference: a timer cannot run without one.
    CountdownTimer(float countdownTime, std::shared_ptr<Time::TimeReference> timeReference);
    // Looks the name up in the pool; throws the pool's error when it holds no such reference.
    CountdownTimer(float countdownTime, std::string_view timeReferenceName);

    void Update();
    // Update, then HasElapsed, in one step (the timed actions' per-frame work).
    bool Advance() {
        polledTime += timeReference->DeltaTime();
        return FloatExtensions::TolerantGreaterThanOrEquals(polledTime, countdownTime);
    }
    void Reset() { polledTime = 0.0f; }
    void Reset(float newCountdownTime) {
        polledTime = 0.0f;
        countdownTime = newCountdownTime;
    }

    // Tolerant, so a timer a hair short of its duration after float accumulation counts as elapsed.
    bool HasElapsed() const;
    // polledTime / countdownTime in [0, 1]; 1 for a duration of 0, which has elapsed from the start.
    float GetRatio() const;

    float GetPolledTime() const { return polledTime; }
    void SetPolledTime(float time) { polledTime = time; }
    void EndTimer() { polledTime = countdownTime; }
    float GetCountdownTime() const { return countdownTime; }
    void SetCountdownTime(float newTime) { countdownTime = newTime; }

    // The remaining time as minutes and two-digit seconds ("2:05"); an overshoot keeps its sign ("0:-05").
    std::string GetCountdownTimeString() const;

    const std::shared_ptr<Time::TimeReference>& TimeReference() const { return timeReference; }

private:
    float polledTime = 0.0f;
    float countdownTime;
    std::shared_ptr<Time::TimeReference> timeReference;
};

} // namespace Common
