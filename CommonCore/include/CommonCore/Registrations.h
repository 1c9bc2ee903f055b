#pragma once

#include "CommonCore/Query.h"
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/TypedSignal.h"
#include "Engine/Core/Compat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Common {

// The registrations one owner made: listeners on signals and typed signals, providers of queries.
// Each is made at once and remembered; the destructor (or UndoAll) undoes every one, so that no
// listener or provider outlives the owner it calls into. An owner holds one as a member.
//
// The channels must outlive the Registrations (channel classes keep theirs for the whole run).
class Registrations {
public:
    Registrations() = default;
    ~Registrations() { UndoAll(); }

    Registrations(Registrations&& other) noexcept : records(std::move(other.records)) {
        other.records.clear();
    }
    Registrations& operator=(Registrations&& other) noexcept {
        if (this != &other) {
            UndoAll();
            records = std::move(other.records);
            other.records.clear();
        }
        return *this;
    }
    Registrations(const Registrations&) = delete;
    Registrations& operator=(const Registrations&) = delete;

    void Add(Signal::Signal& signal, Signal::Signal::SignalListener listener) {
        signal.AddListener(listener);
        Remember(&signal, listener, &RemoveSignalListener);
    }

    template <typename T>
    void Add(Signal::TypedSignal<T>& signal, typename Signal::TypedSignal<T>::SignalListener listener) {
        signal.AddListener(listener);
        Remember(&signal, listener, &RemoveTypedListener<T>);
    }

    template <typename TRequest, typename TResult>
    void Provide(Query<TRequest, TResult>& query, typename Query<TRequest, TResult>::Provider provider) {
        query.RegisterProvider(provider);
        Remember(&query, provider, &RemoveProvider<TRequest, TResult>);
    }

    // Undoes every registration in the order they were made, and forgets them. A query keeps a
    // provider that has replaced the remembered one.
    void UndoAll() {
        for (const Record& record : records) {
            record.undo(record.channel, record.callable);
        }
        records.clear();
    }

    std::size_t Count() const { return records.size(); }

private:
    // Every delegate is {object, trampoline}; its bytes are kept and turned back into the delegate's
    // own type by the undo function that knows it.
    using DelegateBytes = std::array<std::byte, 2 * sizeof(void*)>;
    using Undo = void (*)(void* channel, const DelegateBytes& callable);

    struct Record {
        void* channel;
        DelegateBytes callable;
        Undo undo;
    };

    template <typename D> static DelegateBytes ToBytes(D callable) {
        static_assert(sizeof(D) == sizeof(DelegateBytes) && std::is_trivially_copyable_v<D>);
        return Engine::Compat::bit_cast<DelegateBytes>(callable);
    }

    template <typename D> void Remember(void* channel, D callable, Undo undo) {
        records.push_back({channel, ToBytes(callable), undo});
    }

    static void RemoveSignalListener(void* channel, const DelegateBytes& callable) {
        static_cast<Signal::Signal*>(channel)->RemoveListener(
            Engine::Compat::bit_cast<Signal::Signal::SignalListener>(callable));
    }

    template <typename T> static void RemoveTypedListener(void* channel, const DelegateBytes& callable) {
        using Listener = typename Signal::TypedSignal<T>::SignalListener;
        static_cast<Signal::TypedSignal<T>*>(channel)->RemoveListener(
            Engine::Compat::bit_cast<Listener>(callable));
    }

    template <typename TRequest, typename TResult>
    static void RemoveProvider(void* channel, const DelegateBytes& callable) {
        using Provider = typename Query<TRequest, TResult>::Provider;
        static_cast<Query<TRequest, TResult>*>(channel)->RemoveProvider(
            Engine::Compat::bit_cast<Provider>(callable));
    }

    std::vector<Record> records;
};

} // namespace Common
