#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/ParticleSystem.h"

namespace Game {

// A correct serving bursts the reward's particles over the customer.
class ServeBurst : public Common::Signal::SignalHandlerComponent {
public:
    Engine::Weak<Engine::ParticleSystem> particles;

protected:
    void OnCreated() override;

private:
    void OnServed(const Common::Signal::ISignalParameters*);
};

} // namespace Game
