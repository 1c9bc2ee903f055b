#pragma once

#include "CommonCore/Delegate.h"
#include "CommonCore/Detail/DispatchCursors.h"
#include "CommonCore/Signal/ConcreteSignalParameters.h"
#include "CommonCore/SimpleList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Common::Signal {

// A named event with an ordered list of listeners and, per dispatch, an optional set of named
// parameters. Every listener runs at once, in registration order, on the dispatching thread.
//
// With parameters: ClearParameters, then AddParameter once per key, then Dispatch.
class Signal {
public:
    // Gets the signal's parameter set, or nullptr when this signal never had ClearParameters called.
    using SignalListener = Delegate<void(const ISignalParameters*)>;

    explicit Signal(std::string_view name);
    ~Signal();
    // Registrations point at the signal, so it stays where it was made.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    std::string_view Name() const;

    // Appends the listener; a duplicate is a second registration.
    void AddListener(SignalListener listener) { listenerList.Add(listener); }
    // Removes the first registration of the listener; nothing happens when there is none.
    void RemoveListener(SignalListener listener) {
        const int32_t index = listenerList.IndexOf(listener);
        if (index >= 0) {
            listenerList.Remove(listener);
            walks.Removed(index);
        }
    }
    void ClearListeners() {
        listenerList.Clear();
        walks.Cleared();
    }
    int32_t ListenerCount() const { return listenerList.Count(); }

    // A number for the innermost dispatch of this signal under way (each dispatch gets a new one), 0
    // when none is. A listener can so tell whether what it saw happened inside the dispatch calling it,
    // whichever place it has among the listeners. The number is given on the first ask, so that a
    // dispatch nobody asks about costs nothing for it.
    uint64_t CurrentDispatch() const {
        Common::Detail::DispatchCursors::Walk* walk = walks.Innermost();
        if (walk == nullptr) {
            return 0;
        }
        if (walk->number == 0) {
            walk->number = ++dispatchesNumbered;
        }
        return walk->number;
    }

    // Pushes a fresh parameter map (making the parameter set on first use).
    void ClearParameters() {
        if (!parameters) {
            MakeParameters();
        }
        parameters->PushParameters();
    }

    // Sets key in the map pushed by the latest ClearParameters. Strings and string literals are kept
    // as std::string. Throws a FrameworkError when no map is there.
    template <typename V> void AddParameter(std::string_view key, V&& value) {
        if (!parameters) {
            ConcreteSignalParameters::ThrowNothingToAddTo(key);
        }
        parameters->AddParameter(key, std::forward<V>(value));
    }

    // Calls every listener once, including any added while the dispatch runs and leaving out any
    // removed before its turn came, then pops the top parameter map if there is one. An error from a listener
    // skips the rest and reaches the caller, after the pop. Inline: the whole loop costs about as much as the
    // call that would reach it.
    void Dispatch() {
        if (listenerList.Count() == 0) {
            LogNoListeners();
        }
        const ISignalParameters* given = parameters.get();
        Common::Detail::DispatchCursors::Walk* const outer = walks.Innermost();
        Common::Detail::DispatchCursors::Walk walk(outer);
        walks.Enter(walk);
        try {
            // Count read before every call: a listener added meanwhile runs in this same dispatch.
            // The walk's place is read back after each call, since a removal may have moved it.
            for (int32_t i = 0; i < listenerList.Count(); i = walk.Next()) {
                walk.Pass(i);
                // A copy, since a listener may grow the list and move its storage.
                const SignalListener listener = listenerList[i];
                listener(given);
            }
        } catch (...) {
            walks.Leave(outer);
            PopIfAny();
            throw;
        }
        walks.Leave(outer);
        PopIfAny();
    }

private:
    void LogNoListeners() const;
    void MakeParameters();

    void PopIfAny() {
        if (parameters && parameters->HasParameters()) {
            parameters->PopParameters();
        }
    }

    // Built once so that an empty dispatch logs without building a string.
    std::string noListenersLine;
    std::unique_ptr<ConcreteSignalParameters> parameters;
    SimpleList<SignalListener> listenerList;
    Common::Detail::DispatchCursors walks;
    mutable uint64_t dispatchesNumbered = 0;
};

} // namespace Common::Signal
