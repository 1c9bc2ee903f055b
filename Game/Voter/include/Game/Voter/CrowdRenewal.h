#pragma once

#include "Common.Components/Time/CountdownTimer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/VoterGenerator.h"

#include <cstdint>
#include <optional>

namespace Game {

// Keeps a quick hand busy: once every voter of the crowd is won over during a play, a short beat later
// the generator places a new crowd (the score goes on counting). A new play, or its end, stops a crowd
// this component was still placing; the play's own first crowd is the controller's.
class CrowdRenewal : public Engine::Component {
public:
    Engine::Weak<QuorlanController> controller;
    Engine::Weak<VoterGenerator> generator;
    // The beat between the last voter won and the next crowd, on the default time reference (a paused
    // play holds it).
    float beatSeconds = 0.35f;

    // Crowds brought in the current play, after its first.
    int32_t Renewals() const { return renewals; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void StopPlacing();

    std::optional<Common::CountdownTimer> beat;
    bool waiting = false;
    int32_t seenPlays = 0;
    int32_t renewals = 0;
    Engine::RoutineId placing = 0;
};

} // namespace Game
