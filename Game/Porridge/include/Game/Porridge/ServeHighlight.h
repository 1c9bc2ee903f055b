#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Game {

class BowlPreparationHandler;
class Customer;

// Lights up the waiting customer while the dragged bowl would be taken if let go where it is: the
// same conditions as the release (a waiting customer, lugaw in the bowl, the bowl wholly inside the
// customer's box), so that what the player sees is what a release does.
class ServeHighlight : public Engine::Component {
public:
    // Settings, set by the scene builder.
    Engine::Weak<BowlPreparationHandler> bowl;

protected:
    void OnFrame() override;

private:
    void Light(Customer* customer);
    Engine::Weak<Customer> lit;
};

} // namespace Game
