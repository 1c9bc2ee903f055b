/*
 * Ties signal listeners to the life of the component that registered them. SignalHandlerComponent
 * finds or adds a handler on its own object at creation, registers listeners through it, and has
 * its entries removed on destruction. The handler detaches whatever is left when it is itself
 * destroyed. Entries hold plain pointers to their signals, so a signal must outlive its entries.
 */
#include "Common.Components/Signal/SignalIntegrityHandler.h"

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/FrameworkError.h"
#include "Engine/Core/SceneObject.h"

namespace Common::Signal {

void SignalIntegrityHandler::Add(Signal& signal, Signal::SignalListener listener,
                                 const Engine::Component* owner) {
    OwnedPair entry{&signal, listener, owner ? owner->Id() : Engine::ObjectId{}};
    entry.Pair().AddListener();
    pairList.Add(entry);
}

void SignalIntegrityHandler::RemoveOwnedBy(const Engine::Component& owner) {
    Engine::ObjectId id = owner.Id();
    // Compacts in place: kept never passes i, so each write lands on an entry already read. If the
    // first of A, B, C is removed, B moves to slot 0 and C to slot 1.
    int32_t kept = 0;
    for (int32_t i = 0; i < pairList.Count(); ++i) {
        const OwnedPair& entry = pairList[i];
        if (entry.owner == id) {
            entry.Pair().RemoveListener();
        } else {
            pairList.Buffer()[kept++] = entry;
        }
    }
    // Keep the survivors, in order, at the front.
    pairList.Clear();
    // Depends on Clear leaving the buffer's contents intact, since the survivors are read back
    // from it.
    for (int32_t i = 0; i < kept; ++i) {
        pairList.Add(pairList.Buffer()[i]);
    }
}

void SignalIntegrityHandler::OnDestroying() {
    for (int32_t i = 0; i < pairList.Count(); ++i) {
        pairList[i].Pair().RemoveListener();
    }
    pairList.Clear();
}

SignalHandlerComponent::~SignalHandlerComponent() {
    // The handler may be destroyed first; its OnDestroying has then dealt with the listeners.
    if (SignalIntegrityHandler* handler = signalIntegrity.Get()) {
        handler->RemoveOwnedBy(*this);
    }
}

// A subclass that overrides this must call it before AddSignalListener, which throws without a
// handler.
void SignalHandlerComponent::OnCreated() {
    SignalIntegrityHandler* handler = Owner().GetComponent<SignalIntegrityHandler>();
    if (!handler) {
        // The handler is a required companion: it is added, as the editor would, before use.
        handler = &Owner().AddComponent<SignalIntegrityHandler>();
    }
    signalIntegrity = Engine::Weak<SignalIntegrityHandler>(handler);
}

void SignalHandlerComponent::AddSignalListener(Signal& signal, Signal::SignalListener listener) {
    if (!Assertion::IsTrue(signalIntegrity.IsAlive(),
                           "signalIntegrity is not set; did the subclass run the base at-creation step?",
                           this)) {
        throw FrameworkError("The signal listener can't be registered without a SignalIntegrityHandler.");
    }
    signalIntegrity->Add(signal, listener, this);
}

} // namespace Common::Signal
