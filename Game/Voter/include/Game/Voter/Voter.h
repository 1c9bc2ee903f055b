#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/Shared/SpriteClipAnimator.h"
#include "Game/Voter/VoterClipSet.h"
#include "Game/Voter/VoterType.h"

#include <cstdint>

namespace Game {

// A voter of the crowd. Taps move it toward PINK: a tap that reaches its type's count converts it,
// reports it on QuorlanController::VOTER_ENGAGED and plays "Converted"; the others play "Engaged".
// Every counted tap pops the voter (a quick grow and shrink). Taps before the timed play has
// started, and taps on a PINK voter, are ignored.
class Voter : public Engine::Component {
public:
    static constexpr float POP_SCALE = 1.5f;
    static constexpr float POP_GROW_TIME = 0.15f;
    static constexpr float POP_SHRINK_TIME = 0.075f;

    // Settings, set by the scene builder.
    Engine::Weak<SpriteClipAnimator> spriteClipAnimator;

    // A fresh voter of the type in the look: no taps yet, its clip playing from the first frame.
    void Init(const VoterType& voterType, const VoterClipSet& clipSet);

    const VoterType& GetVoterType() const { return voterType; }
    // Stores the type and plays its clip of the look from the first frame.
    void SetVoterType(const VoterType& type);

    uint8_t EngageCount() const { return engageCount; }
    const VoterClipSet& ClipSet() const { return clipSet; }

protected:
    void OnCreated() override;
    void OnPointerPressed() override;

private:
    void Pop();
    void OnPopGrown();

    uint8_t engageCount = 0;
    VoterType voterType = VoterType::GRAY;
    VoterClipSet clipSet;
};

} // namespace Game
