/*
 * Keeps one customer at a time coming to the stall through a two-state machine. A reset starts it
 * in the initial state, whose customer has a fixed order; each bowl given then moves it into the
 * next state, or back into it, and that state draws a random order. Both states end in
 * MakeCustomer, which takes an object from the pool and hands it its three points and its order.
 * The weak handle currentCustomer is shared by the two queries and by the recycling done on a
 * reset and at the end of a play.
 */
#include "Game/Porridge/CustomersController.h"

#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"

#include <string>

namespace Game {

using Common::Assertion;
using Common::Fsm::FsmActionRoutine;
using Common::Fsm::FsmDelegateAction;
using Common::Fsm::FsmState;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;

void CustomersController::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(startTransform, this);
    Assertion::NotNull(waitTransform, this);
    Assertion::NotNull(moveOutTransform, this);
    Assertion::NotNull(pool, this);
    // MakeCustomer repeats these checks and returns without a customer, so a missing reference
    // costs the customers rather than a null access.
    Assertion::IsTrue(!customerPrefabs.empty(), this);

    FsmState& initial = fsm.AddState(INITIAL_CUSTOMER);
    FsmState& next = fsm.AddState(NEXT_CUSTOMER);
    initial.AddAction(std::make_unique<FsmDelegateAction>(
        initial, FsmActionRoutine::Bind<&CustomersController::GenerateInitialCustomer>(this)));
    next.AddAction(std::make_unique<FsmDelegateAction>(
        next, FsmActionRoutine::Bind<&CustomersController::GenerateCustomer>(this)));
    initial.AddTransition(BOWL_GIVEN, next);
    // The transition back into the same state is what keeps customers coming: the first bowl leads
    // from the initial state to this one, and the second and later bowls enter it again and run
    // GenerateCustomer once more.
    next.AddTransition(BOWL_GIVEN, next);

    using BoolProvider = Common::Query<Common::AnyObject, bool>::Provider;
    using CustomerProvider = Common::Query<Common::AnyObject, Common::Option<Customer*>>::Provider;
    registrations.Provide(LugawQueries::IS_CUSTOMER_WAITING,
                          BoolProvider::Bind<&CustomersController::IsCustomerWaiting>(this));
    registrations.Provide(LugawQueries::GET_CURRENT_CUSTOMER,
                          CustomerProvider::Bind<&CustomersController::GetCurrentCustomer>(this));
    AddSignalListener(LugawSignals::BOWL_GIVEN,
                      Signal::SignalListener::Bind<&CustomersController::OnBowlGiven>(this));
    AddSignalListener(LugawSignals::RESET_GAME,
                      Signal::SignalListener::Bind<&CustomersController::OnResetGame>(this));
    AddSignalListener(LugawSignals::GAME_ENDED,
                      Signal::SignalListener::Bind<&CustomersController::OnGameEnded>(this));
}

Customer* CustomersController::CurrentCustomer() const {
    return currentCustomer.Get();
}

bool CustomersController::IsCustomerWaiting(const Common::AnyObject&) {
    Customer* customer = currentCustomer.Get();
    // The weak handle is empty before the first customer, so the null test has to come first.
    return customer && customer->IsWaiting();
}

Common::Option<Customer*> CustomersController::GetCurrentCustomer(const Common::AnyObject&) {
    return Common::Option<Customer*>::Some(currentCustomer.Get());
}

void CustomersController::OnBowlGiven(const ISignalParameters*) {
    fsm.SendEvent(BOWL_GIVEN);
}
void CustomersController::OnResetGame(const ISignalParameters*) {
    // The previous play's customer goes back to its pool before the new play makes its own: a reset
    // leaves no customer of its own out, however many resets come in a row.
    RecycleCurrentCustomer();
    fsm.Start(INITIAL_CUSTOMER);
}

void CustomersController::OnGameEnded(const ISignalParameters*) {
    RecycleCurrentCustomer();
}

void CustomersController::RecycleCurrentCustomer() {
    // The handle can still point to a customer that has already gone back to the pool, and the
    // second test keeps it from being recycled twice.
    if (Customer* customer = currentCustomer.Get(); customer && customer->IsOutOfPool()) {
        customer->Recycle();
    }
}

// The first order of a play is fixed and draws nothing at random, so each play opens with the same
// simple bowl.
BowlValue CustomersController::InitialOrder() {
    BowlValue bowl;
    bowl.Add(Ingredient::PAPER_BOWL);
    bowl.Add(Ingredient::LUGAW);
    bowl.Add(Ingredient::KALAMANSI);
    return bowl;
}

// The bowl and the lugaw are in every order. Each topping from FIRST_TOPPING_INDEX on gets a draw
// of its own, so an order may hold none of them, some or all.
BowlValue CustomersController::PrepareBowl() {
    BowlValue bowl;
    bowl.Add(Ingredient::PAPER_BOWL);
    bowl.Add(Ingredient::LUGAW);
    for (size_t i = Ingredient::FIRST_TOPPING_INDEX; i < Ingredient::ALL.size(); ++i) {
        if (Engine::Random::Range(0, 2) == 1) {
            bowl.Add(Ingredient::ALL[i]);
        }
    }
    return bowl;
}

void CustomersController::GenerateInitialCustomer(FsmState&) {
    MakeCustomer(InitialOrder());
}

void CustomersController::GenerateCustomer(FsmState&) {
    BowlValue order = PrepareBowl(); // the order is drawn before the look
    MakeCustomer(order);
}

// Draws a look and draws again while it equals the last one. With three looks and a previous index
// of 1, a drawn 1 is rejected and 0 or 2 is accepted. A reset leaves previousIndex alone, so the
// rule also holds from one play to the next.
int CustomersController::RandomCustomerIndex() {
    int count = static_cast<int>(customerPrefabs.size());
    if (count < 2) {
        // One look cannot differ from the previous one; drawing again would never end.
        previousIndex = 0;
        return 0;
    }
    int index;
    do {
        index = Engine::Random::Range(0, count);
    } while (index == previousIndex);
    previousIndex = index;
    return index;
}

void CustomersController::MakeCustomer(BowlValue order) {
    Common::PrefabManager* prefabs = pool.Get();
    Engine::SceneObject* start = startTransform.Get();
    Engine::SceneObject* waitAt = waitTransform.Get();
    Engine::SceneObject* out = moveOutTransform.Get();
    if (!prefabs || !start || !waitAt || !out || customerPrefabs.empty()) {
        return; // reported at creation
    }
    // The index is safe to use because an empty list has returned above. The names must be those
    // of the pool's templates, since Request looks them up by name.
    const std::string& prefabName = customerPrefabs[static_cast<size_t>(RandomCustomerIndex())];
    Engine::SceneObject* object = prefabs->Request(prefabName);
    if (!object) {
        Engine::Log::Error("No customer could be made from the template '" + prefabName + "'.");
        return;
    }
    Engine::Vector3 startPosition = start->GetTransform().Position();
    object->GetTransform().SetPosition(startPosition);
    Customer* customer = Common::ComponentExtensions::GetRequiredComponent<Customer>(*object);
    if (!customer) {
        return;
    }
    // Stored before Init, so that a query raised while the customer sets itself up finds this
    // customer and not the previous one.
    currentCustomer = Engine::Weak<Customer>(customer);
    customer->Init(startPosition, waitAt->GetTransform().Position(), out->GetTransform().Position(), order);
}

} // namespace Game
