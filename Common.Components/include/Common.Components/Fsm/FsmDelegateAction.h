#pragma once

#include "Common.Components/Fsm/FsmAction.h"
#include "CommonCore/Delegate.h"

namespace Common::Fsm {

// A routine run by a delegate action, handed the state the action belongs to.
using FsmActionRoutine = Delegate<void(FsmState&)>;

// An action made of up to three routines, so that an owner can put its own steps into a state without
// writing an action class: typically an enter routine that computes where a timed action after it in
// the same state should go. Any routine may be left empty. Adding it to the state is the builder's job.
// The routines are fixed at construction, and a state calls them directly, without the action's own
// step in between.
class FsmDelegateAction : public FsmAction {
public:
    FsmDelegateAction(FsmState& newOwner, FsmActionRoutine newOnEnterRoutine)
        : FsmDelegateAction(newOwner, newOnEnterRoutine, nullptr, nullptr) {}
    FsmDelegateAction(FsmState& newOwner, FsmActionRoutine newOnEnterRoutine,
                      FsmActionRoutine newOnUpdateRoutine, FsmActionRoutine newOnExitRoutine)
        : FsmAction(newOwner, StepsOf(newOnEnterRoutine, newOnUpdateRoutine, newOnExitRoutine)),
          onEnterRoutine(newOnEnterRoutine), onUpdateRoutine(newOnUpdateRoutine),
          onExitRoutine(newOnExitRoutine) {}

    void OnEnter() final { Run(onEnterRoutine); }
    void OnUpdate() final { Run(onUpdateRoutine); }
    void OnExit() final { Run(onExitRoutine); }

    // The routine of one step (ENTER, UPDATE or EXIT); empty when the action does nothing then.
    FsmActionRoutine RoutineOf(Steps step) const {
        return step == ENTER ? onEnterRoutine : step == UPDATE ? onUpdateRoutine : onExitRoutine;
    }

private:
    static Steps StepsOf(FsmActionRoutine enter, FsmActionRoutine update, FsmActionRoutine exit) {
        return static_cast<Steps>((enter ? ENTER : 0) | (update ? UPDATE : 0) | (exit ? EXIT : 0));
    }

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
