#pragma once

#include "Common.Components/Fsm/FsmAction.h"
#include "CommonCore/Delegate.h"

namespace Common::Fsm {

// A routine run by a delegate action, handed the state the action belongs to.
using FsmActionRoutine = Delegate<void(FsmState&)>;

// An action made of up to three routines, so that an owner can put its own steps into a state without
// writing an action class: typically an enter routine that computes where a timed action after it in
// the same state should go. Any routine may be left empty. Adding it to the state is the builder's job.
class FsmDelegateAction : public FsmAction {
public:
    FsmDelegateAction(FsmState& newOwner, FsmActionRoutine newOnEnterRoutine)
        : FsmAction(newOwner), onEnterRoutine(newOnEnterRoutine) {}
    FsmDelegateAction(FsmState& newOwner, FsmActionRoutine newOnEnterRoutine,
                      FsmActionRoutine newOnUpdateRoutine, FsmActionRoutine newOnExitRoutine)
        : FsmAction(newOwner), onEnterRoutine(newOnEnterRoutine), onUpdateRoutine(newOnUpdateRoutine),
          onExitRoutine(newOnExitRoutine) {}

    void OnEnter() override { Run(onEnterRoutine); }
    void OnUpdate() override { Run(onUpdateRoutine); }
    void OnExit() override { Run(onExitRoutine); }

private:
    void Run(const FsmActionRoutine& routine) const {
        if (routine) {
            routine(GetOwner());
        }
    }

    FsmActionRoutine onEnterRoutine;
    FsmActionRoutine onUpdateRoutine;
    FsmActionRoutine onExitRoutine;
};

} // namespace Common::Fsm
