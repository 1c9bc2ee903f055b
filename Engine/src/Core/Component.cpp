/*
 * Ties a component to its owning object and to the current Runtime, which runs its enable and
 * disable steps and its routines.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

#include <string>
#include <typeinfo>

namespace Engine {

std::string Component::Describe() const {
    const std::string type = TypeNameOf(typeid(*this));
    // Works without an owner, which the activity checks below need.
    return owner ? owner->Describe() + ", component " + type : "component " + type;
}

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    // Setting the same value twice runs nothing the second time.
    if (enabled == value) {
        return;
    }
    enabled = value;
    // Before creation, during destruction or under an inactive object, only the flag changes and
    // no enable or disable step runs.
    if (!created || destroying || !owner->ActiveInHierarchy()) {
        return;
    }
    if (value) {
        Runtime::Current().RunEnable(*this);
    } else {
        Runtime::Current().RunDisable(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId routineId) {
    Runtime::Current().StopRoutine(routineId);
}

void Component::StopAllRoutines() {
    Runtime::Current().StopRoutinesOf(*this);
}

} // namespace Engine
