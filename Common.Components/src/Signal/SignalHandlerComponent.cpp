/*
 * Ties signal listeners to the life of the component that registers them. OnCreated finds or adds
 * a SignalIntegrityHandler on the same scene object, AddSignalListener registers through it with
 * this component as owner, and the destructor has it drop what this component owns. OnCreated must
 * run before AddSignalListener, which otherwise logs and throws.
 */
#include "Common.Components/Signal/SignalHandlerComponent.h"

#include "Common.Components/Signal/SignalIntegrityHandler.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/FrameworkError.h"
#include "Engine/Core/SceneObject.h"

namespace Common::Signal {

SignalHandlerComponent::~SignalHandlerComponent() {
    // The weak handle gives null if the handler was destroyed first, and the removal is then
    // skipped.
    if (SignalIntegrityHandler* handler = signalIntegrity.Get()) {
        handler->RemoveOwnedBy(*this);
    }
}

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
