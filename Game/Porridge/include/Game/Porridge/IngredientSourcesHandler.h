#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Engine/Core/Object.h"
#include "Game/Porridge/IngredientSource.h"

#include <vector>

namespace Game {

// Refills every ingredient source when a play starts.
class IngredientSourcesHandler : public Common::Signal::SignalHandlerComponent {
public:
    std::vector<Engine::Weak<IngredientSource>> sources;

protected:
    void OnCreated() override;

private:
    void OnResetGame(const Common::Signal::ISignalParameters* parameters);
};

} // namespace Game
