/*
 * Looks up a signal's parameters in the top map of a stack, raising FrameworkError when there is
 * no map or no such key.
 */
#include "CommonCore/Signal/ConcreteSignalParameters.h"

#include "CommonCore/FrameworkError.h"

#include <string>

namespace Common::Signal {

ConcreteSignalParameters::~ConcreteSignalParameters() {
    while (HasParameters()) {
        PopParameters();
    }
    // Checked after the loop, so that a spare set during the last pop is recycled too.
    if (spare != nullptr) {
        POOL().Recycle(spare);
    }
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
    // Only the top map is searched: a key found only in a lower one ends in the throw below.
    if (const ParameterBox* box = parameterStack.back()->Find(key)) {
        return *box;
    }
    throw FrameworkError("Signal parameter \"" + std::string(key) +
                         "\" is not among the signal's parameters");
}

} // namespace Common::Signal
