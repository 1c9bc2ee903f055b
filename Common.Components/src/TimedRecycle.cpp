#include "Common.Components/TimedRecycle.h"

#include "CommonCore/Assertion.h"
#include "Swarm/SwarmItem.h"

namespace Common {

void TimedRecycle::OnCreated() {
    Assertion::NotNull(swarm, this);
    Assertion::IsTrue(timeBeforeRecycle > 0.0f, this);
    // A name the time reference pool does not hold throws from here and leaves the component without a
    // timer: it then never recycles, rather than running on a time scale nobody asked for.
    if (timeReferenceName.empty()) {
        timer.emplace(timeBeforeRecycle);
    } else {
        timer.emplace(timeBeforeRecycle, timeReferenceName);
    }
    ticking = false;
}

void TimedRecycle::Begin() {
    if (timer) {
        timer->Reset();
    }
    ticking = true;
}

void TimedRecycle::Stop() {
    if (timer) {
        timer->Reset();
    }
    ticking = false;
}

void TimedRecycle::OnFrame() {
    if (!ticking || !timer) {
        return;
    }
    timer->Update();
    if (timer->HasElapsed()) {
        // A missing item was reported at creation; there is nothing to return.
        if (SwarmItem* item = swarm.Get()) {
            item->Recycle();
        }
        ticking = false;
    }
}

} // namespace Common
