#pragma once

namespace Common::Fsm {

class FsmState;

// One piece of behaviour of a state. The machine calls OnEnter when the state becomes current,
// OnUpdate once per frame while it stays current, and OnExit when it is left; each does nothing unless
// overridden. An action belongs to the state it was made for and is owned by it once added.
class FsmAction {
public:
    explicit FsmAction(FsmState& newOwner) : owner(&newOwner) {}
    virtual ~FsmAction() = default;
    // The owner state keeps its actions by address; a copy would belong nowhere.
    FsmAction(const FsmAction&) = delete;
    FsmAction& operator=(const FsmAction&) = delete;

    FsmState& GetOwner() const { return *owner; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    // Must not change the machine's state: the machine raises StateChangeOnExitError if it does.
    virtual void OnExit() {}

private:
    FsmState* owner;
};

} // namespace Common::Fsm
