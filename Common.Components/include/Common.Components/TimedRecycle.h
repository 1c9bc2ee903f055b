#pragma once

#include "Common.Components/Time/CountdownTimer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <optional>
#include <string>

class SwarmItem;

namespace Common {

// Returns its pooled item to the pool a set time after Begin. The countdown does not restart by itself
// when the item is handed out again; whoever hands it out calls Begin.
class TimedRecycle : public Engine::Component {
public:
    // Configuration, set by the scene builder.
    Engine::Weak<SwarmItem> swarm;
    // Seconds; must be greater than 0.
    float timeBeforeRecycle = 0.0f;
    // The time scale that drives the countdown; empty means the default time reference.
    std::string timeReferenceName = "WorldTime";

    // Restarts the countdown from zero and starts it.
    void Begin();
    // Sets the countdown back to zero and stops it.
    void Stop();

    // nullptr until the creation step has made the timer (or when its time reference was not found).
    const CountdownTimer* Timer() const { return timer ? &*timer : nullptr; }
    bool IsTicking() const { return ticking; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    // Made at creation, where the time reference is looked up by name.
    std::optional<CountdownTimer> timer;
    bool ticking = false;
};

} // namespace Common
