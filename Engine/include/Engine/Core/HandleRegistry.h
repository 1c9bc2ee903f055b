#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <vector>

namespace Engine {

// The enabled components of one kind, in the order they were enabled, as weak handles kept in the
// current runtime (slot S). A component adds itself when it is enabled and leaves when it is disabled,
// which the runtime does before it frees one, so every handle in the list names a live component.
template <typename T, Subsystem S> class HandleRegistry : public SubsystemState {
public:
    static constexpr Subsystem SLOT = S;

    static void Add(T& item) { Runtime::StateOf<HandleRegistry>().items.push_back(Weak<T>(item)); }
    static void Remove(const T& item) {
        if (HandleRegistry* registry = Runtime::StateIfMade<HandleRegistry>()) {
            const ObjectId id = item.Id();
            std::erase_if(registry->items, [id](const Weak<T>& handle) { return handle.Id() == id; });
        }
    }
    static size_t Count() {
        const HandleRegistry* registry = Runtime::StateIfMade<HandleRegistry>();
        return registry ? registry->items.size() : 0;
    }
    static T& At(size_t index) { return *Runtime::StateOf<HandleRegistry>().items[index].Get(); }
    static const std::vector<Weak<T>>& Items() { return Runtime::StateOf<HandleRegistry>().items; }
    // A working list for sorting the enabled ones, kept so that a warm frame allocates nothing. What
    // it holds is good only within the call that filled it.
    static std::vector<T*>& Scratch() { return Runtime::StateOf<HandleRegistry>().scratch; }

private:
    std::vector<Weak<T>> items;
    std::vector<T*> scratch;
};

} // namespace Engine
