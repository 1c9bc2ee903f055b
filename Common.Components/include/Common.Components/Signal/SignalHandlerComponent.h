#pragma once

#include "Common.Components/Signal/SignalIntegrityHandler.h"
#include "CommonCore/Registrations.h"
#include "CommonCore/Signal/Signal.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Common::Signal {

// Base of components that listen to signals. Registrations go through the SignalIntegrityHandler
// of the same scene object (added as a required companion if the object lacks one), so destroying the
// object removes them; destroying only this component removes its own.
class SignalHandlerComponent : public Engine::Component {
public:
    ~SignalHandlerComponent() override;

protected:
    // Subclasses override this and run the base step first.
    void OnCreated() override;

    // Asserts that the base at-creation step has run, then registers through the handler.
    void AddSignalListener(Signal& signal, Signal::SignalListener listener);

    // Typed-signal listeners and query providers that end with this component.
    Common::Registrations registrations;

    Engine::Weak<SignalIntegrityHandler> signalIntegrity;
};

} // namespace Common::Signal
