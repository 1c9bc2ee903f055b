#pragma once

#include "Common.Components/Fsm/Fsm.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "CommonCore/Option.h"
#include "CommonCore/Query.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Porridge/BowlValue.h"

#include <string>
#include <vector>

namespace Game {

class Customer;

// Makes one customer after another from the pooled customer templates and chooses their orders.
class CustomersController : public Common::Signal::SignalHandlerComponent {
public:
    static constexpr const char* INITIAL_CUSTOMER = "InitialCustomer";
    static constexpr const char* BOWL_GIVEN = "BowlGiven";
    static constexpr const char* NEXT_CUSTOMER = "NextCustomer";

    Engine::Weak<Common::PrefabManager> pool;
    Engine::Weak<Engine::SceneObject> startTransform;
    Engine::Weak<Engine::SceneObject> waitTransform;
    Engine::Weak<Engine::SceneObject> moveOutTransform;
    std::vector<std::string> customerPrefabs;

    Customer* CurrentCustomer() const;
    const Common::Fsm::Fsm& GetFsm() const { return fsm; }

    // The first order of every play: paper bowl, lugaw and kalamansi.
    static BowlValue InitialOrder();
    // Paper bowl and lugaw, and each topping with a chance of one half.
    static BowlValue PrepareBowl();

protected:
    void OnCreated() override;

private:
    void GenerateInitialCustomer(Common::Fsm::FsmState& state);
    void GenerateCustomer(Common::Fsm::FsmState& state);
    void MakeCustomer(BowlValue order);
    int RandomCustomerIndex();

    void OnBowlGiven(const Common::Signal::ISignalParameters* parameters);
    void OnResetGame(const Common::Signal::ISignalParameters* parameters);
    void OnGameEnded(const Common::Signal::ISignalParameters* parameters);
    void RecycleCurrentCustomer();
    bool IsCustomerWaiting(const Common::AnyObject&);
    Common::Option<Customer*> GetCurrentCustomer(const Common::AnyObject&);

    Common::Fsm::Fsm fsm{"CustomersController"};
    Engine::Weak<Customer> currentCustomer;
    bool hasCustomer = false;
    int previousIndex = -1;
};

} // namespace Game
