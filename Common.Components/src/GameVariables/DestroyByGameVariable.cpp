#include "Common.Components/GameVariables/DestroyByGameVariable.h"

#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Runtime.h"

namespace Common {

void DestroyByGameVariable::OnFirstFrame() {
    const bool hasId = Assertion::NotEmpty(gameVariableId, this);
    Assertion::IsTrue(!targets.empty(), this);
    if (!hasId) {
        return; // no variable to read
    }
    if (GameVariablesQuery::GetBool(gameVariableId)) {
        return;
    }
    // A copy: this component's own object may be a target, and destroying it frees this component. A
    // target inside one destroyed earlier is already gone and reads as missing.
    const std::vector<Engine::Weak<Engine::SceneObject>> toDestroy = targets;
    for (const auto& target : toDestroy) {
        if (Engine::SceneObject* object = target.Get()) {
            Engine::Destroy(*object);
        }
    }
}

} // namespace Common
