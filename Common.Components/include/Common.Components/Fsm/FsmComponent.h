#pragma once

#include "Common.Components/Fsm/Fsm.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Common::Fsm {

// A state machine as a scene component: Init makes the machine (immediate transitions), and the
// component updates it every frame while it is active.
class FsmComponent : public Engine::Component {
public:
    // Makes a new machine, replacing any earlier one together with its states (also when called from
    // one of the machine's own actions: the old machine then goes after its Update).
    void Init(std::string fsmName);

    // Building a machine that does not exist yet is a set-up order fault the caller cannot carry on
    // from: both throw CantBeNullException before Init.
    FsmState& AddState(std::string_view stateName);
    void StartState(std::string_view stateName);

    // nullptr before Init, or while the machine is idle.
    FsmState* GetCurrentState() const { return fsm ? fsm->GetCurrentState() : nullptr; }
    // Ignored before Init, like an event sent to an idle machine.
    void SendEvent(std::string_view eventId);

    Fsm* GetFsm() const { return fsm.get(); }
    // Name of the last state seen current at the end of a frame, for display; kept while idle.
    const std::string& CurrentStateName() const { return currentState; }

protected:
    void OnFrame() override;

private:
    class UpdateScope;

    Fsm& RequireFsm() const;

    std::unique_ptr<Fsm> fsm;
    std::unique_ptr<Fsm> retiredFsm;
    std::string currentState;
    bool updating = false;
};

} // namespace Common::Fsm
