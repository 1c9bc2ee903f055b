#pragma once

#include <memory>
#include <string>

namespace Common::Time {

// A named time scale. Timers that share a reference are slowed, sped up or frozen together by changing
// its scale; the scale is read at every update, so a change affects only later frames.
class TimeReference {
public:
    explicit TimeReference(std::string name);
    // Timers hold a reference by sharing it; a copy would be a separate scale that no timer follows.
    TimeReference(const TimeReference&) = delete;
    TimeReference& operator=(const TimeReference&) = delete;

    const std::string& Name() const { return name; }
    float TimeScale() const { return timeScale; }
    // Not clamped: 0 freezes, values above 1 speed up.
    void SetTimeScale(float scale) { timeScale = scale; }
    // The engine's frame time multiplied by the scale.
    float DeltaTime() const;

    // "RootTimeline", scale 1 unless changed. Made on the first call and never destroyed, so timers
    // held by objects that outlive static destruction can still use it.
    static const std::shared_ptr<TimeReference>& GetDefaultInstance();

private:
    std::string name;
    float timeScale = 1.0f;
};

} // namespace Common::Time
