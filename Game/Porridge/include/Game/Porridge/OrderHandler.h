#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Porridge/BowlValue.h"
#include "Game/Porridge/BowlView.h"

#include <cstdint>

namespace Game {

// Shows the waiting customer's order.
class OrderHandler : public Common::Signal::SignalHandlerComponent {
public:
    Engine::Weak<Engine::SceneObject> viewRoot;
    Engine::Weak<BowlView> bowlView;

    void ShowOrder(const BowlValue& bowl);

protected:
    void OnCreated() override;

private:
    void Hide(const Common::Signal::ISignalParameters* parameters);
    void HideOnReset(const Common::Signal::ISignalParameters* parameters);

    // The reset dispatch during which the shown order was shown; 0 when it was shown outside one.
    uint64_t shownDuringReset = 0;
};

} // namespace Game
