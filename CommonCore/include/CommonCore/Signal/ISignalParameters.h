#pragma once

#include "CommonCore/Option.h"
#include "CommonCore/Signal/ParameterBox.h"
#include "CommonCore/Signal/ParameterMap.h"

#include <string_view>

namespace Common::Signal {

// The parameter set a Signal hands its listeners.
class ISignalParameters {
public:
    virtual ~ISignalParameters() = default;

    // Some of the value under key when it is exactly a T (and, for a pointer, not null); None for a
    // value of another type. A key that is missing, or no parameters at all, throws a FrameworkError.
    template <typename T> Option<T> GetParameter(std::string_view key) const {
        // Found in place on the common path, without a virtual call; anything else, errors included,
        // goes to the implementation.
        const ParameterBox* box = lookupMap != nullptr ? lookupMap->Find(key) : nullptr;
        if (box == nullptr) {
            box = &FindParameter(key);
        }
        if (const T* value = box->TryGet<T>()) {
            return Option<T>::Some(*value);
        }
        return Option<T>::NONE;
    }

protected:
    // Virtual operations cannot be templates, so the lookup hands back the box and GetParameter
    // unboxes it. Throws a FrameworkError naming the key when it is not there.
    virtual const ParameterBox& FindParameter(std::string_view key) const = 0;

    // The map GetParameter reads first, kept up to date by the implementation; null when there is none.
    const ParameterMap* lookupMap = nullptr;
};

} // namespace Common::Signal
