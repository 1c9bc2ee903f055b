#pragma once

#include "Common.Components/Fsm/Action/TimedWaitAction.h"
#include "Common.Components/Fsm/Fsm.h"
#include "Common.Components/Fsm/FsmState.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string>

class SwarmItem;

namespace Common {

// A pooled player of one clip at a position. A Default player returns itself to its pool when the
// clip is over; an Ambient one stays until it is killed or played again.
class SoundEffectPlayer : public Engine::Component {
public:
    enum class PlayerType : int32_t { Default = 0, Ambient = 1 };

    static constexpr const char* PLAYING = "Playing";
    static constexpr const char* FINISHED = "Finished";
    static constexpr const char* KILLED = "Killed";

    std::string timeReferenceName;
    PlayerType playerType = PlayerType::Default;

    void Play(Engine::AudioClipRef clip) { Play(std::move(clip), {0, 0, 0}); }
    void Play(Engine::AudioClipRef clip, Engine::Vector3 position);
    virtual void KillPlayer();

    float Volume() const;
    void SetVolume(float value);
    Engine::AudioSource* Source() const { return source.Get(); }
    void SetSource(Engine::AudioSource* value) { source = Engine::Weak<Engine::AudioSource>(value); }
    Engine::Vector3 PlayerPosition() const;
    void SetPlayerPosition(Engine::Vector3 position);
    const Fsm::Fsm* GetFsm() const { return fsm ? &*fsm : nullptr; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void StartClip(Fsm::FsmState& state);
    void Kill(Fsm::FsmState& state);

    Engine::Weak<Engine::AudioSource> source;
    Engine::Weak<SwarmItem> swarmItem;
    std::optional<Fsm::Fsm> fsm; // named after the scene object, so made at creation
    Fsm::Action::TimedWaitAction* wait = nullptr;
};

} // namespace Common
