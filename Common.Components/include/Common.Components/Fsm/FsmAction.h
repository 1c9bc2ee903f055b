#pragma once

#include <cstdint>

namespace Common::Fsm {

class FsmState;

// One piece of behaviour of a state. The machine calls OnEnter when the state becomes current,
// OnUpdate once per frame while it stays current, and OnExit when it is left; each does nothing unless
// overridden. An action belongs to the state it was made for and is owned by it once added.
class FsmAction {
public:
    // The steps an action may do something in. The machine leaves out of its passes the steps an
    // action does nothing in, which changes nothing but the time a pass takes.
    enum Steps : uint8_t {
        ENTER = 1,
        UPDATE = 2,
        EXIT = 4,
        ALL_STEPS = ENTER | UPDATE | EXIT,
    };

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

    // The steps the machine calls this action in.
    Steps CalledSteps() const { return steps; }

protected:
    // For a class that does nothing in some steps: it overrides each of them as final and empty, so that
    // no subclass can give it work there, and leaves them out of calledSteps.
    FsmAction(FsmState& newOwner, Steps calledSteps) : owner(&newOwner), steps(calledSteps) {}

private:
    FsmState* owner;
    Steps steps = ALL_STEPS;
};

} // namespace Common::Fsm
