/*
 * Fades the volume of an audio source in step with the timer of TimedAction, which supplies the
 * ratio; Init must set the target, range and timing first.
 */
#include "Common.Components/Fsm/Action/TimedFadeVolume.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"

namespace Common::Fsm::Action {

TimedFadeVolume::TimedFadeVolume(FsmState& newOwner, std::string_view timeReferenceName)
    : TimedAction(newOwner, ActionTimeReference::Named(timeReferenceName)) {}

void TimedFadeVolume::Init(Engine::AudioSource* target, float from, float to, float newDuration,
                           std::string_view newFinishEvent) {
    audioSource = target;
    volumeFrom = from;
    volumeTo = to;
    SetTiming(newDuration, newFinishEvent);
}

// Linear: from 1 to 0 at ratio 0.25 gives 0.75.
void TimedFadeVolume::Interpolate(float ratio) {
    SetVolume(volumeFrom + (volumeTo - volumeFrom) * ratio);
}

// A source that is gone is skipped.
void TimedFadeVolume::SetVolume(float volume) const {
    if (Engine::AudioSource* source = audioSource.Get()) {
        source->volume = volume;
    }
}

} // namespace Common::Fsm::Action
