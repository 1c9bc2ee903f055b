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
    // Returns its maps, on the stack or spare, to the pool.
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

    // Takes a map, empties it and pushes it. The map is this set's spare when it has one, else one
    // from POOL.
    void PushParameters() {
        ParameterMap* map = spare != nullptr ? spare : POOL().Request();
        spare = nullptr;
        map->Clear();
        try {
            parameterStack.push_back(map);
        } catch (...) {
            Release(map);
            throw;
        }
        lookupMap = map;
    }
    // Pops the top map. The set keeps one map of its own between dispatches, so that a signal
    // dispatched again and again takes no lock for its map; any other goes back to POOL.
    void PopParameters() {
        ParameterMap* top = parameterStack.back();
        parameterStack.pop_back();
        lookupMap = parameterStack.empty() ? nullptr : parameterStack.back();
        Release(top);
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
    void Release(ParameterMap* map) {
        if (spare == nullptr) {
            spare = map;
        } else {
            POOL().Recycle(map);
        }
    }

    std::vector<ParameterMap*> parameterStack;
    // A map off the stack that this set holds for its next push; POOL gets it back with the set.
    ParameterMap* spare = nullptr;
};

} // namespace Common::Signal
