#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

// Logs a failure that escaped engine-called code as an exception: the message first, then where it
// happened (where names the step and its object), then the stack at the throw where the error
// carries one.
void LogEscaped(std::exception_ptr error, std::string_view where);

// A failure that escapes a component's step is logged as an exception; the frame goes on. Only the
// id is read up front: the step may destroy its own component.
template <typename F> void Guarded(Component& component, std::string_view stepName, F step) {
    const ObjectId id = component.Id();
    try {
        step();
    } catch (...) {
        const Object* survivor = Object::Find(id);
        LogEscaped(std::current_exception(),
                   "in " + std::string(stepName) + " of " +
                       (survivor ? survivor->Describe() : std::string("a component destroyed by that step")));
    }
}

} // namespace Engine
