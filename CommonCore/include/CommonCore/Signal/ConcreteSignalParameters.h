#pragma once

#include "CommonCore/Pool.h"
#include "CommonCore/Signal/ISignalParameters.h"
#include "CommonCore/Signal/ParameterMap.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Common::Signal {

// A stack of parameter maps: each ClearParameters pushes one and each dispatch pops one, so a
// listener that dispatches the same signal again hands the inner listeners its own map.
class ConcreteSignalParameters final : public ISignalParameters {
public:
    ConcreteSignalParameters() = default;
    // Returns any maps still on the stack to the pool.
    ~ConcreteSignalParameters() override;
    ConcreteSignalParameters(const ConcreteSignalParameters&) = delete;
    ConcreteSignalParameters& operator=(const ConcreteSignalParameters&) = delete;

    // The maps of every signal of the program. Never destroyed, so a signal that outlives static
    // destruction order can still give its maps back.
    // Inline, as are the push and the pop: a dispatch with parameters costs little more than the calls
    // to them would.
    static Pool<ParameterMap*>& POOL() {
        static Pool<ParameterMap*>& pool = *new Pool<ParameterMap*>();
        return pool;
    }

    // Takes a map from POOL, empties it and pushes it.
    void PushParameters() {
        ParameterMap* map = POOL().Request();
        map->Clear();
        try {
            parameterStack.push_back(map);
        } catch (...) {
            POOL().Recycle(map);
            throw;
        }
        lookupMap = map;
    }
    // Returns the top map to POOL and pops it.
    void PopParameters() {
        POOL().Recycle(parameterStack.back());
        parameterStack.pop_back();
        lookupMap = parameterStack.empty() ? nullptr : parameterStack.back();
    }

    // Sets key in the top map; throws a FrameworkError naming the key when the stack is empty.
    template <typename V> void AddParameter(std::string_view key, V&& value) {
        if (parameterStack.empty()) {
            ThrowNothingToAddTo(key);
        }
        parameterStack.back()->Set(key, std::forward<V>(value));
    }

    bool HasParameters() const { return !parameterStack.empty(); }

    [[noreturn]] static void ThrowNothingToAddTo(std::string_view key);

protected:
    const ParameterBox& FindParameter(std::string_view key) const override;

private:
    std::vector<ParameterMap*> parameterStack;
};

} // namespace Common::Signal
