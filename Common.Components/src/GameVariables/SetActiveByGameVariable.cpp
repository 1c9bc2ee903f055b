#include "Common.Components/GameVariables/SetActiveByGameVariable.h"

#include "Common.Components/GameVariables/BoolGameVariable.h"
#include "CommonCore/Assertion.h"

namespace Game {

void SetActiveByGameVariable::OnFirstFrame() {
    const bool hasId = Common::Assertion::NotEmpty(gameVariableId, this);
    Common::Assertion::IsTrue(!targets.empty(), this);
    if (!hasId) {
        return; // no variable to read
    }
    Common::BoolGameVariable variable(gameVariableId);
    const bool makeActive = variable.Value() == active;
    // A copy: switching a target runs its enable and disable steps, which may change this component.
    const std::vector<Engine::Weak<Engine::SceneObject>> toSwitch = targets;
    for (const auto& target : toSwitch) {
        if (Engine::SceneObject* object = target.Get()) {
            object->SetActive(makeActive);
        }
    }
}

} // namespace Game
