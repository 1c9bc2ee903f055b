#pragma once

#include "Common.Components/Fsm/Action/TimedAction.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"

#include <string_view>

namespace Common::Fsm::Action {

// Fades an audio source's volume from one level to another over a duration. It never finishes during
// the enter pass: entering always sets the start volume, and a zero duration finishes on the first
// frame.
class TimedFadeVolume : public TimedAction {
public:
    TimedFadeVolume(FsmState& owner, std::string_view timeReferenceName);

    // A missing source is tolerated: the action then only times out.
    void Init(Engine::AudioSource* audioSource, float volumeFrom, float volumeTo, float duration,
              std::string_view finishEvent);

protected:
    bool FinishesOnEnter() const override { return false; }
    void Begin() override { SetVolume(volumeFrom); }
    void Interpolate(float ratio) override;
    void WriteEnd() override { SetVolume(volumeTo); }

private:
    void SetVolume(float volume) const;

    Engine::Weak<Engine::AudioSource> audioSource;
    float volumeFrom = 0.0f;
    float volumeTo = 0.0f;
};

} // namespace Common::Fsm::Action
