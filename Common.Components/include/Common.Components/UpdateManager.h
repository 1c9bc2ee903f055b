#pragma once

#include "CommonCore/Assertion.h"
#include "CommonCore/Delegate.h"
#include "CommonCore/SimpleList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

#include <concepts>
#include <cstdint>

namespace Common {

// A component base that runs one update routine each frame for every registered component whose scene
// object is active in the hierarchy, in order of registration. Derived components install the routine
// with Init in their at-creation step; entries register and unregister themselves.
//
// Entries may come and go during the pass: one added is first visited on the next frame, one removed is
// not visited again, and the others are each visited once, in order.
//
// T may still be incomplete where the derived manager names it as its base (an entry usually refers to
// its manager), so the requirement that T is a component is checked where the entries are used.
template <typename T> class UpdateManager : public Engine::Component {
public:
    using UpdateAction = Delegate<void(T&)>;

    void Add(T& entry) { entries.Add(Engine::Weak<T>(entry)); }

    void Remove(T& entry) {
        const Engine::Weak<T> handle(entry);
        if (!inPass) {
            entries.Remove(handle);
            return;
        }
        // Leave a hole for the pass to step over; closed when the pass ends.
        const int32_t index = entries.IndexOf(handle);
        if (index >= 0) {
            entries.Buffer()[static_cast<size_t>(index)] = Engine::Weak<T>();
            holes = true;
        }
    }

    // Registered entries, holes of a pass in progress included.
    int32_t Count() const { return entries.Count(); }

protected:
    UpdateManager() : entries(100) {}

    // Asserts that the routine is present ("AssertionError").
    void Init(UpdateAction action) {
        updateAction = action;
        Assertion::IsTrue(static_cast<bool>(updateAction), this);
    }

    void OnFrame() override {
        static_assert(std::derived_from<T, Engine::Component>, "entries of an UpdateManager are components");
        if (!Assertion::IsTrue(static_cast<bool>(updateAction), this)) {
            return;
        }
        inPass = true;
        const int32_t count = entries.Count();
        for (int32_t i = 0; i < count; ++i) {
            T* entry = entries[i].Get();
            if (entry && entry->Owner().ActiveInHierarchy()) {
                updateAction(*entry);
            }
        }
        inPass = false;
        if (holes) {
            CloseHoles();
        }
    }

private:
    // Drops the holes left by removals during the pass, and entries destroyed without unregistering.
    void CloseHoles() {
        int32_t kept = 0;
        auto storage = entries.Buffer();
        for (int32_t i = 0; i < entries.Count(); ++i) {
            if (storage[static_cast<size_t>(i)].IsAlive()) {
                storage[static_cast<size_t>(kept++)] = storage[static_cast<size_t>(i)];
            }
        }
        const int32_t total = entries.Count();
        entries.Clear();
        for (int32_t i = 0; i < kept; ++i) {
            entries.Add(storage[static_cast<size_t>(i)]);
        }
        // Slots beyond the new end keep no handles to entries that are gone.
        for (int32_t i = kept; i < total; ++i) {
            storage[static_cast<size_t>(i)] = Engine::Weak<T>();
        }
        holes = false;
    }

    UpdateAction updateAction;
    SimpleList<Engine::Weak<T>> entries;
    bool inPass = false;
    bool holes = false;
};

} // namespace Common
