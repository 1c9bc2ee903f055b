/*
 * Keeps a stack of parameter maps for a signal, borrowing each map from one shared pool and
 * returning it when popped. Lookups read only the top map, so maps pushed earlier stay hidden
 * until later ones are popped.
 */
#include "CommonCore/Signal/ConcreteSignalParameters.h"

#include "CommonCore/FrameworkError.h"

#include <string>

namespace Common::Signal {

Pool<ParameterMap*>& ConcreteSignalParameters::POOL() {
    // Allocated once and never deleted, so the pool still exists when static objects are destroyed
    // at program exit.
    static Pool<ParameterMap*>& pool = *new Pool<ParameterMap*>();
    return pool;
}

ConcreteSignalParameters::~ConcreteSignalParameters() {
    while (HasParameters()) {
        PopParameters();
    }
}

void ConcreteSignalParameters::PushParameters() {
    ParameterMap* map = POOL().Request();
    // PopParameters hands maps back without emptying them, so old entries are cleared here before
    // reuse.
    map->Clear();
    parameterStack.push_back(map);
}

// Needs a non-empty stack.
void ConcreteSignalParameters::PopParameters() {
    POOL().Recycle(parameterStack.back());
    parameterStack.pop_back();
}

void ConcreteSignalParameters::ThrowNothingToAddTo(std::string_view key) {
    throw FrameworkError("Signal parameter \"" + std::string(key) +
                         "\" added before ClearParameters: there is no parameter map to add it to");
}

const ParameterBox& ConcreteSignalParameters::FindParameter(std::string_view key) const {
    if (parameterStack.empty()) {
        throw FrameworkError("Signal parameter \"" + std::string(key) +
                             "\" read while the signal carries no parameters");
    }
    if (const ParameterBox* box = parameterStack.back()->Find(key)) {
        return *box;
    }
    throw FrameworkError("Signal parameter \"" + std::string(key) +
                         "\" is not among the signal's parameters");
}

} // namespace Common::Signal
