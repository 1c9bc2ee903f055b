#pragma once

#include "CommonCore/Delegate.h"
#include "CommonCore/Detail/DispatchCursors.h"
#include "CommonCore/Detail/FailedCheck.h"
#include "CommonCore/SimpleList.h"

#include <cstdint>

namespace Common::Signal {

// An unnamed event that hands one value to each listener. Listeners take it by const reference (or
// by value, to keep their own copy).
template <typename T> class TypedSignal {
public:
    using SignalListener = Delegate<void(const T&)>;

    TypedSignal() : listeners(1) {}
    TypedSignal(const TypedSignal&) = delete;
    TypedSignal& operator=(const TypedSignal&) = delete;

    // A listener added twice is a set-up fault: logged, then added anyway, and called twice.
    void AddListener(SignalListener listener) {
        Common::Detail::CheckOrLog(!listeners.Contains(listener));
        listeners.Add(listener);
    }

    // Removes the first registration of the listener; nothing happens when there is none.
    void RemoveListener(SignalListener listener) {
        const int32_t index = listeners.IndexOf(listener);
        if (index >= 0) {
            listeners.Remove(listener);
            walks.Removed(index);
        }
    }
    void ClearListeners() {
        listeners.Clear();
        walks.Cleared();
    }
    int32_t ListenerCount() const { return listeners.Count(); }

    // Calls each listener registered when the dispatch began that is still registered when its turn
    // comes, once, whatever the listeners add or remove meanwhile; one added meanwhile runs from the
    // next dispatch on. No log line when there are none.
    void Dispatch(const T& parameter) {
        Common::Detail::DispatchCursors::Walk* const outer = walks.Innermost();
        Common::Detail::DispatchCursors::Walk walk(outer, listeners.Count());
        walks.Enter(walk);
        try {
            // The walk's place and end are read back after each call, since a removal may move them.
            for (int32_t i = 0; i < walk.End() && i < listeners.Count(); i = walk.Next()) {
                walk.Pass(i);
                // A copy: a listener may grow the list and move its storage.
                const SignalListener listener = listeners[i];
                listener(parameter);
            }
        } catch (...) {
            walks.Leave(outer);
            throw;
        }
        walks.Leave(outer);
    }

private:
    SimpleList<SignalListener> listeners;
    Common::Detail::DispatchCursors walks;
};

} // namespace Common::Signal
