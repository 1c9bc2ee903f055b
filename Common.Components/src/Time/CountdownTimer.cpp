#include "Common.Components/Time/CountdownTimer.h"

#include "Common.Components/Time/TimeReferencePool.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/FloatExtensions.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Common {

namespace {

// Truncates toward zero like an integer cast, but saturates instead of overflowing for durations far
// beyond any play, and reads NaN as 0.
int32_t TruncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    double truncated = std::trunc(static_cast<double>(value));
    truncated = std::clamp(truncated, static_cast<double>(std::numeric_limits<int32_t>::min()),
                           static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(truncated);
}

} // namespace

CountdownTimer::CountdownTimer(float newCountdownTime)
    : CountdownTimer(newCountdownTime, Time::TimeReference::GetDefaultInstance()) {}

CountdownTimer::CountdownTimer(float newCountdownTime, std::shared_ptr<Time::TimeReference> newTimeReference)
    : countdownTime(newCountdownTime), timeReference(std::move(newTimeReference)) {
    if (!this->timeReference) {
        throw CantBeNullException("timeReference");
    }
    // A set-up fault, not a misuse: log it and make the timer anyway. Written as "not greater" so that
    // NaN fails too.
    if (!(newCountdownTime > 0.0f)) {
        Engine::Log::Error("The specified time must be greater than zero.");
    }
}

CountdownTimer::CountdownTimer(float newCountdownTime, std::string_view timeReferenceName)
    : CountdownTimer(newCountdownTime, Time::TimeReferencePool::GetInstance().Get(timeReferenceName)) {}

void CountdownTimer::Update() {
    polledTime += timeReference->DeltaTime();
}

bool CountdownTimer::HasElapsed() const {
    return FloatExtensions::TolerantGreaterThanOrEquals(polledTime, countdownTime);
}

float CountdownTimer::GetRatio() const {
    if (countdownTime == 0.0f) {
        return 1.0f;
    }
    return std::clamp(polledTime / countdownTime, 0.0f, 1.0f);
}

std::string CountdownTimer::GetCountdownTimeString() const {
    const float remaining = countdownTime - polledTime;
    const int32_t minutes = TruncateToInt(remaining / 60.0f);
    const int32_t seconds = TruncateToInt(remaining) % 60;

    std::string text = std::to_string(minutes);
    text += ':';
    // Two digits at least, with a minus sign ahead of them for an overshoot.
    if (seconds < 0) {
        text += '-';
    }
    const int32_t magnitude = seconds < 0 ? -seconds : seconds;
    text += static_cast<char>('0' + magnitude / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

} // namespace Common
