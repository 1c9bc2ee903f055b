/*
 * Plays one clip at a position and, for the default player type, hands the object back once the
 * clip is over. A state machine drives this: PLAYING starts the audio and waits, and FINISHED
 * leads to KILLED. Play sets the clip and position before it starts the machine, because StartClip
 * reads the clip. OnFrame has to keep running for the machine to advance.
 */
#include "Common.Components/SoundEffectPlayer.h"

#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Swarm/SwarmItem.h"

#include <memory>

namespace Common {

void SoundEffectPlayer::OnCreated() {
    Engine::AudioSource* audio = Owner().GetComponent<Engine::AudioSource>();
    Assertion::NotNull(audio, this);
    source = Engine::Weak<Engine::AudioSource>(audio);
    SwarmItem* item = Owner().GetComponent<SwarmItem>();
    Assertion::NotNull(item, this);
    swarmItem = Engine::Weak<SwarmItem>(item);

    fsm.emplace("SfxPlayer." + Owner().Name());
    Fsm::FsmState& playing = fsm->AddState(PLAYING);
    Fsm::FsmState& killed = fsm->AddState(KILLED);
    // Added ahead of the wait action, whose duration StartClip sets from the current clip.
    playing.AddAction(std::make_unique<Fsm::FsmDelegateAction>(
        playing, Fsm::FsmActionRoutine::Bind<&SoundEffectPlayer::StartClip>(this)));
    wait = &playing.AddAction(
        std::make_unique<Fsm::Action::TimedWaitAction>(playing, timeReferenceName, FINISHED));
    // Other player types reach KILLED without an action there, so their owner has to call
    // KillPlayer.
    if (playerType == PlayerType::Default) {
        killed.AddAction(std::make_unique<Fsm::FsmDelegateAction>(
            killed, Fsm::FsmActionRoutine::Bind<&SoundEffectPlayer::Kill>(this)));
    }
    playing.AddTransition(FINISHED, killed);
}

void SoundEffectPlayer::StartClip(Fsm::FsmState&) {
    Engine::AudioSource* audio = source.Get();
    if (!audio) {
        return;
    }
    audio->Play();
    // A clip of 2.0 seconds waits 2.1; with no clip the wait is 0.1, so the machine still moves
    // on.
    wait->Init((audio->clip ? audio->clip->length : 0.0f) + 0.1f);
}

void SoundEffectPlayer::Kill(Fsm::FsmState&) {
    KillPlayer();
}

void SoundEffectPlayer::Play(Engine::AudioClipRef clip, Engine::Vector3 position) {
    if (Engine::AudioSource* audio = source.Get()) {
        audio->clip = std::move(clip);
    }
    SetPlayerPosition(position);
    if (fsm) {
        fsm->Start(PLAYING);
    }
}

// Also runs from the KILLED state's own action, so the machine may be stopped from within. The
// item is killed last, once audio and machine have been stopped and the clip cleared for the next
// use.
void SoundEffectPlayer::KillPlayer() {
    if (Engine::AudioSource* audio = source.Get()) {
        audio->Stop();
        audio->clip = nullptr;
    }
    if (fsm) {
        fsm->Stop();
    }
    if (SwarmItem* item = swarmItem.Get()) {
        item->Kill();
    }
}

void SoundEffectPlayer::OnFrame() {
    if (fsm) {
        fsm->Update();
    }
}

float SoundEffectPlayer::Volume() const {
    Engine::AudioSource* audio = source.Get();
    return audio ? audio->volume : 0.0f;
}

void SoundEffectPlayer::SetVolume(float value) {
    if (Engine::AudioSource* audio = source.Get()) {
        audio->volume = value;
    }
}

Engine::Vector3 SoundEffectPlayer::PlayerPosition() const {
    return GetTransform().Position();
}
void SoundEffectPlayer::SetPlayerPosition(Engine::Vector3 position) {
    GetTransform().SetPosition(position);
}

} // namespace Common
