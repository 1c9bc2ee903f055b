#include "Common.Components/Fsm/FsmComponent.h"

#include "CommonCore/CantBeNullException.h"

#include <utility>

namespace Common::Fsm {

// Marks the machine's Update for its whole run, however it ends, and then frees a machine that an
// action replaced meanwhile.
class FsmComponent::UpdateScope {
public:
    explicit UpdateScope(FsmComponent& newComponent) : component(newComponent) {
        newComponent.updating = true;
    }
    ~UpdateScope() {
        component.updating = false;
        component.retiredFsm.reset();
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    FsmComponent& component;
};

void FsmComponent::Init(std::string fsmName) {
    if (updating) {
        // Called by one of the machine's own actions: the machine is still inside its Update, so it is
        // freed only when that returns.
        retiredFsm = std::move(fsm);
    }
    fsm = std::make_unique<Fsm>(std::move(fsmName), false);
}

FsmState& FsmComponent::AddState(std::string_view stateName) {
    return RequireFsm().AddState(stateName);
}

void FsmComponent::StartState(std::string_view stateName) {
    RequireFsm().Start(stateName);
}

void FsmComponent::SendEvent(std::string_view eventId) {
    if (fsm) {
        fsm->SendEvent(eventId);
    }
}

void FsmComponent::OnFrame() {
    if (!fsm) {
        return;
    }
    {
        UpdateScope scope(*this);
        fsm->Update();
    }
    // The copy only grows when a longer name comes, so it stops allocating once every state has been
    // current.
    if (const FsmState* state = fsm->GetCurrentState(); state && state->GetName() != currentState) {
        currentState = state->GetName();
    }
}

Fsm& FsmComponent::RequireFsm() const {
    if (!fsm) {
        throw CantBeNullException("fsm");
    }
    return *fsm;
}

} // namespace Common::Fsm
