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
    FsmDelegateAction(FsmState& owner, FsmActionRoutine onEnterRoutine)
        : FsmAction(owner), onEnterRoutine(onEnterRoutine) {}
    FsmDelegateAction(FsmState& owner, FsmActionRoutine onEnterRoutine, FsmActionRoutine onUpdateRoutine,
                      FsmActionRoutine onExitRoutine)
        : FsmAction(owner), onEnterRoutine(onEnterRoutine), onUpdateRoutine(onUpdateRoutine),
          onExitRoutine(onExitRoutine) {}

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
