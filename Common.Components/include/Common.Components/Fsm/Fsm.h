#pragma once

#include "Common.Components/Fsm/FsmState.h"
#include "Common.Components/Fsm/NameHash.h"
#include "CommonCore/DelegateOptionMatcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Common::Fsm {

// A finite state machine owned and driven by a game object: named states with ordered actions, and
// transitions taken on events. The owner adds its states, actions and transitions, calls Start, then
// Update once per frame; anyone may send events.
//
// Transitions take effect inside SendEvent (immediate mode), or at the start of the next Update when
// the machine is made with delayTransitionToNextFrame (deferred mode; the last event sent wins).
// Every change of state, also to the same state, runs OnExit on each action of the state left, then
// OnEnter on each action of the state entered. A pass over a state's actions stops as soon as an
// action changes the state (or, in deferred mode, leaves a transition pending).
//
// Per-frame work and sending events allocate nothing.
class Fsm {
public:
    static constexpr std::string_view EMPTY_EVENT_MESSAGE = "The specified eventId can't be empty.";

    explicit Fsm(std::string name, bool delayTransitionToNextFrame = false);
    ~Fsm();
    // States point back at their machine.
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;

    const std::string& Name() const { return name; }
    bool DelaysTransitionToNextFrame() const { return delayTransitionToNextFrame; }

    // A new state under the name. An existing state of that name is logged (the name is the message)
    // and replaced in the map; it stays alive, so transitions to it and references kept by builders do
    // not dangle.
    FsmState& AddState(std::string_view stateName);
    // The state stored under the name, or nullptr.
    FsmState* FindState(std::string_view stateName) const;

    // Drops any pending transition, then leaves the current state (if any) and enters the named one.
    // Throws StateNotFoundError for a name the machine does not hold, leaving the current state as it is.
    void Start(std::string_view stateName);
    // Drops any pending transition, leaves the current state and makes the machine idle.
    void Stop();
    void Update();
    void SendEvent(std::string_view eventId);

    FsmState* GetCurrentState() const { return currentState; }
    // The destination a deferred-mode machine will enter at its next Update, or nullptr.
    FsmState* GetPendingState() const { return delayedTransitionState; }

private:
    void ApplyTransition(FsmState* const& destination);
    // Out of line: a frame without a pending transition keeps Update short.
    [[gnu::noinline]] void ApplyPendingTransition();
    void ChangeState(FsmState* destination);
    void RunEnterPass(FsmState& state);
    void RunUpdatePass(FsmState& state);
    void RunExitPass(FsmState& state);
    // True once the state changed, or a transition became pending, since the pass that noted
    // changesAtStart began: both are counted in stateChanges. Counted rather than compared by state, so that
    // a self-transition also ends the interrupted pass.
    bool PassInterrupted(uint32_t changesAtStart) const { return stateChanges != changesAtStart; }

    std::string name;
    bool delayTransitionToNextFrame;
    FsmState* currentState = nullptr;
    FsmState* delayedTransitionState = nullptr;
    std::unordered_map<std::string, std::unique_ptr<FsmState>, NameHash, std::equal_to<>> stateMap;
    // States replaced by a later AddState of the same name, kept until the machine goes.
    std::vector<std::unique_ptr<FsmState>> replacedStates;
    DelegateOptionMatcher<FsmState*> changeStateMatcher;
    uint32_t stateChanges = 0; // changes of state and transitions made pending
    // Set while an exit pass runs: a change of state asked for then is refused and reported.
    bool exiting = false;
    bool changeRefusedOnExit = false;
};

} // namespace Common::Fsm
