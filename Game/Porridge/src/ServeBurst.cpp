/*
 * Plays a particle system whenever the signal for a correctly served customer arrives, and does
 * nothing if the reference to the particles gives null.
 */
#include "Game/Porridge/ServeBurst.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

void ServeBurst::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Common::Assertion::NotNull(particles, this);
    AddSignalListener(LugawSignals::CUSTOMER_CORRECTLY_SERVED,
                      Common::Signal::Signal::SignalListener::Bind<&ServeBurst::OnServed>(this));
}

void ServeBurst::OnServed(const Common::Signal::ISignalParameters*) {
    if (Engine::ParticleSystem* p = particles.Get()) {
        p->Play();
    }
}

} // namespace Game
