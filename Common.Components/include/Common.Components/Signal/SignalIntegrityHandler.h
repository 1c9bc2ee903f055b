#pragma once

#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/SignalListenerPair.h"
#include "CommonCore/SimpleList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Common::Signal {

// Owns every signal registration made through it on its scene object and undoes them when the
// object is destroyed, so that no signal keeps calling into a freed component.
class SignalIntegrityHandler : public Engine::Component {
public:
    // Registers the listener on the signal and remembers the pair. The owner, when given, is the
    // component the listener calls into; its registrations can be undone on their own.
    void Add(Signal& signal, Signal::SignalListener listener, const Engine::Component* owner = nullptr);
    // Undoes the registrations made for one component (it is going away before its object).
    void RemoveOwnedBy(const Engine::Component& owner);
    int32_t Count() const { return pairList.Count(); }

protected:
    void OnDestroying() override;

private:
    struct OwnedPair {
        Signal* signal = nullptr;
        Signal::SignalListener listener;
        Engine::ObjectId owner;

        SignalListenerPair Pair() const { return SignalListenerPair(*signal, listener); }
        bool operator==(const OwnedPair&) const = default;
    };
    SimpleList<OwnedPair> pairList{1};
};

} // namespace Common::Signal
