#pragma once

#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Fsm/FsmState.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An action that writes every call it gets into a shared journal as "<tag>.<step>", then runs the
// test's hook for that step, so a test can make an action send events at any point of a pass.
class ProbeAction : public Common::Fsm::FsmAction {
public:
    using Journal = std::vector<std::string>;

    ProbeAction(Common::Fsm::FsmState& newOwner, Journal& newJournal, std::string newTag)
        : FsmAction(newOwner), journal(&newJournal), tag(std::move(newTag)) {}

    // Adds a probe to the state and returns it.
    static ProbeAction& AddTo(Common::Fsm::FsmState& state, Journal& journal, std::string tag) {
        return state.AddAction(std::make_unique<ProbeAction>(state, journal, std::move(tag)));
    }

    std::function<void()> onEnter;
    std::function<void()> onUpdate;
    std::function<void()> onExit;

    void OnEnter() override { Note("enter", onEnter); }
    void OnUpdate() override { Note("update", onUpdate); }
    void OnExit() override { Note("exit", onExit); }

private:
    void Note(const char* step, const std::function<void()>& hook) {
        journal->push_back(tag + "." + step);
        if (hook) {
            hook();
        }
    }

    Journal* journal;
    std::string tag;
};
