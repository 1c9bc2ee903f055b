#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Game/Voter/Voter.h"

#include <array>
#include <cstdint>

namespace Game {

// Shapes beside the colours: a row of dots over a voter shows the taps it still needs, and a won
// voter wears a heart badge, so that no state is told by colour alone.
class VoterBadges : public Engine::Component {
public:
    static constexpr size_t MAX_DOTS = 5;

    Engine::Weak<Voter> voter;
    std::array<Engine::Weak<Engine::SceneObject>, MAX_DOTS> dots;
    Engine::Weak<Engine::SceneObject> heart;
    float dotSpacing = 0.14f;

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Show(int32_t remaining, bool won);

    int32_t shownRemaining = -1;
    bool shownWon = false;
};

} // namespace Game

namespace Game {

// Adds the dots "TapDot1".."TapDot5" and the heart "WonBadge" under a voter's root, drawn at `order`
// and just above it.
VoterBadges& AddVoterBadges(Engine::SceneObject& root, Voter& voter, int32_t order);

} // namespace Game
