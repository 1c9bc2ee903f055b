#pragma once

#include "CommonCore/Delegate.h"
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
    void RemoveListener(SignalListener listener) { listeners.Remove(listener); }
    void ClearListeners() { listeners.Clear(); }
    int32_t ListenerCount() const { return listeners.Count(); }

    // Calls the listeners registered when the dispatch began; one added meanwhile runs from the next
    // dispatch on. No log line when there are none.
    void Dispatch(const T& parameter) {
        const int32_t count = listeners.Count();
        // Also bounded by the live count: a listener removed meanwhile leaves a stale slot behind.
        for (int32_t i = 0; i < count && i < listeners.Count(); ++i) {
            const SignalListener listener = listeners[i];
            listener(parameter);
        }
    }

private:
    SimpleList<SignalListener> listeners;
};

} // namespace Common::Signal
