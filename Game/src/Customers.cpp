/*
 * Serves customers one after another in a game round. CustomersController draws an order, takes a
 * pooled object for it and hands both places and order to Customer::Init; the customer's own state
 * machine then walks it in, waits, walks it out and returns it to the pool. The order reaches the
 * screen by signal: the customer sends SHOW_ORDER on arrival and HIDE_ORDER when it gets a bowl,
 * and OrderHandler switches the view. Two separate machines react to a bowl: GiveBowl moves the
 * customer on, while LugawSignals::BOWL_GIVEN makes the controller bring in the next one.
 * RESET_GAME must come first, as it starts the controller's machine.
 */
#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Game/CommonSignals.h"
#include "Game/Customer.h"
#include "Game/CustomersController.h"
#include "Game/LugawQueries.h"
#include "Game/LugawSignals.h"
#include "Game/OrderHandler.h"
#include "Game/SoundEffectsIds.h"
#include "Swarm/SwarmItem.h"

#include <memory>
#include <string>

namespace Game {

using Common::Assertion;
using Common::Fsm::FsmActionRoutine;
using Common::Fsm::FsmDelegateAction;
using Common::Fsm::FsmState;
using Common::Fsm::Action::MoveAction;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;

namespace {
constexpr const char* WAIT = "Wait";
constexpr const char* MOVE_OUT = "MoveOut";
constexpr const char* RECYCLE = "Recycle";
} // namespace

// ---- Customer ----

void Customer::OnCreated() {
    Assertion::NotNull(faceView, this);
    Assertion::NotNull(sadSprite.get(), this);
    Assertion::NotNull(happySprite.get(), this);
    swarm = Engine::Weak<SwarmItem>(Common::ComponentExtensions::GetRequiredComponent<SwarmItem>(*this));
    collider = Engine::Weak<Engine::BoxCollider2D>(
        Common::ComponentExtensions::GetRequiredComponent<Engine::BoxCollider2D>(*this));
    // The states must exist before Init, which starts the machine in MOVE_IN.
    PrepareFsm();
}

// Builds a one-way chain: move in, wait, move out, recycle. The last state has no transition, so
// the machine rests there until Init starts it again for the object's next use.
void Customer::PrepareFsm() {
    FsmState& moveInState = fsm.AddState(MOVE_IN);
    FsmState& waitState = fsm.AddState(WAIT);
    FsmState& moveOutState = fsm.AddState(MOVE_OUT);
    FsmState& recycleState = fsm.AddState(RECYCLE);
    // Kept so that IsWaiting can compare the current state by address.
    wait = &waitState;

    // Added ahead of the move, because it gives that move its end points and duration.
    moveInState.AddAction(std::make_unique<FsmDelegateAction>(
        moveInState, FsmActionRoutine::Bind<&Customer::PrepareMoveIn>(this)));
    // The state owns the action; moveIn is a plain pointer to it, through which PrepareMoveIn sets
    // up each walk.
    moveIn = &moveInState.AddAction(std::make_unique<MoveAction>(moveInState));
    moveInState.AddTransition(FINISHED, waitState);

    waitState.AddAction(
        std::make_unique<FsmDelegateAction>(waitState, FsmActionRoutine::Bind<&Customer::ShowOrder>(this)));
    // The sole way out of waiting, so a customer stays until GiveBowl sends this event.
    waitState.AddTransition(BOWL_GIVEN, moveOutState);

    moveOutState.AddAction(std::make_unique<FsmDelegateAction>(
        moveOutState, FsmActionRoutine::Bind<&Customer::PrepareMoveOut>(this)));
    moveOut = &moveOutState.AddAction(std::make_unique<MoveAction>(moveOutState));
    moveOutState.AddTransition(FINISHED, recycleState);

    recycleState.AddAction(std::make_unique<FsmDelegateAction>(
        recycleState, FsmActionRoutine::Bind<&Customer::ReturnToPool>(this)));
}

void Customer::PrepareMoveIn(FsmState&) {
    // Walking speed stays the same whatever the distance: 6 units at a moveSpeed of 3 give a
    // duration of 2. moveSpeed is a divisor and must not be zero.
    float duration = Engine::Vector3::Distance(startPosition, waitPosition) / moveSpeed;
    // FINISHED is handed to the move as its closing event and has to match the transition set up
    // in PrepareFsm, or the customer would never begin to wait.
    moveIn->Init(GetTransform(), startPosition, waitPosition, duration, FINISHED, Engine::Space::World);
}

void Customer::ShowOrder(FsmState&) {
    // Runs as the action of the waiting state, so the order appears once the walk in is over, not
    // when the customer is made.
    LugawSignals::SHOW_ORDER.Dispatch(bowlValue);
}

void Customer::PrepareMoveOut(FsmState&) {
    float duration = Engine::Vector3::Distance(waitPosition, moveOutPosition) / moveSpeed;
    moveOut->Init(GetTransform(), waitPosition, moveOutPosition, duration, FINISHED, Engine::Space::World);
}

void Customer::ReturnToPool(FsmState&) {
    Recycle();
}

// Prepares a customer for one visit. The sad face is set every time because a pooled object may
// still wear the happy one from its last visit.
void Customer::Init(Engine::Vector3 start, Engine::Vector3 waitAt, Engine::Vector3 moveOutTo,
                    BowlValue order) {
    startPosition = start;
    waitPosition = waitAt;
    moveOutPosition = moveOutTo;
    bowlValue = order;
    if (Engine::SpriteRenderer* face = faceView.Get()) {
        face->SetSprite(sadSprite);
    }
    // Started last, since the first state works out its walk from the positions stored above.
    fsm.Start(MOVE_IN);
}

void Customer::OnFrame() {
    // Once the game has ended the machine is no longer updated, so a walking customer stops where
    // it is.
    if (!LugawQueries::HAS_GAME_ENDED.Execute()) {
        fsm.Update();
    }
}

bool Customer::IsWaiting() const {
    // The check on wait keeps a customer whose states are not built yet from matching a null
    // current state.
    return wait && fsm.GetCurrentState() == wait;
}

void Customer::GiveBowl(BowlValue givenBowl) {
    // A bowl counts only while the customer waits; one given during either walk changes nothing,
    // so a visit is judged once.
    if (!IsWaiting()) {
        return;
    }
    LugawSignals::HIDE_ORDER.Dispatch();
    std::string_view sound = SoundEffectsIds::WRONG_BOWL;
    // The whole bowl must equal the order. A wrong one keeps the sad face and the wrong-bowl
    // sound, and CUSTOMER_CORRECTLY_SERVED is not sent.
    if (givenBowl == bowlValue) {
        if (Engine::SpriteRenderer* face = faceView.Get()) {
            face->SetSprite(happySprite);
        }
        LugawSignals::CUSTOMER_CORRECTLY_SERVED.Dispatch();
        sound = SoundEffectsIds::CORRECT_BOWL;
    }
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(sound)));
    // Sent for right and wrong bowls alike: there is no second try.
    fsm.SendEvent(BOWL_GIVEN);
}

Engine::Bounds Customer::GetBounds() const {
    Engine::BoxCollider2D* box = collider.Get();
    if (!box || !box->IsActiveAndEnabled()) {
        // Inverted box: holds no point at all.
        return Engine::Bounds(GetTransform().Position(), {-1, -1, -1});
    }
    return box->WorldBounds();
}

void Customer::Recycle() {
    if (SwarmItem* item = swarm.Get()) {
        item->Recycle();
    }
}

// ---- CustomersController ----

void CustomersController::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(startTransform, this);
    Assertion::NotNull(waitTransform, this);
    Assertion::NotNull(moveOutTransform, this);
    Assertion::NotNull(pool, this);
    Assertion::IsTrue(!customerPrefabs.empty(), this);

    FsmState& initial = fsm.AddState(INITIAL_CUSTOMER);
    FsmState& next = fsm.AddState(NEXT_CUSTOMER);
    initial.AddAction(std::make_unique<FsmDelegateAction>(
        initial, FsmActionRoutine::Bind<&CustomersController::GenerateInitialCustomer>(this)));
    next.AddAction(std::make_unique<FsmDelegateAction>(
        next, FsmActionRoutine::Bind<&CustomersController::GenerateCustomer>(this)));
    initial.AddTransition(BOWL_GIVEN, next);
    // Leads back to the same state, so each further bowl runs GenerateCustomer again.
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
    return customer && customer->IsWaiting();
}

Common::Option<Customer*> CustomersController::GetCurrentCustomer(const Common::AnyObject&) {
    return Common::Option<Customer*>::Some(currentCustomer.Get());
}

void CustomersController::OnBowlGiven(const ISignalParameters*) {
    fsm.SendEvent(BOWL_GIVEN);
}
void CustomersController::OnResetGame(const ISignalParameters*) {
    // A fresh start rather than an event, so a reset works from whichever state the last round
    // stopped in and begins with the fixed first order.
    fsm.Start(INITIAL_CUSTOMER);
}

void CustomersController::OnGameEnded(const ISignalParameters*) {
    // Recycled directly, because OnFrame stops updating the customer after the game ends and it
    // would not reach its own recycle state.
    if (Customer* customer = currentCustomer.Get()) {
        customer->Recycle();
    }
}

BowlValue CustomersController::InitialOrder() {
    BowlValue bowl;
    bowl.Add(Ingredient::PAPER_BOWL);
    bowl.Add(Ingredient::LUGAW);
    bowl.Add(Ingredient::KALAMANSI);
    return bowl;
}

BowlValue CustomersController::PrepareBowl() {
    BowlValue bowl;
    bowl.Add(Ingredient::PAPER_BOWL);
    bowl.Add(Ingredient::LUGAW);
    // Each topping is drawn on its own, 0 or 1, so an order may hold none of them or all; three
    // toppings would allow eight different orders.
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

// Picks a look that differs from the previous customer's by drawing until it does. With three
// prefabs and previousIndex 1, draws of 1, 1, 2 return 2, which becomes the new previousIndex.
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
    // The check above guarantees at least one prefab, so the index is valid even when
    // RandomCustomerIndex takes its short way and returns 0.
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
    // From here the queries answer for the new customer. The one before it may still be walking
    // out, which its own state machine finishes without the controller.
    currentCustomer = Engine::Weak<Customer>(customer);
    customer->Init(startPosition, waitAt->GetTransform().Position(), out->GetTransform().Position(), order);
}

// ---- OrderHandler ----

void OrderHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(viewRoot, this);
    Assertion::NotNull(bowlView, this);
    // This signal carries the order itself, so it needs a listener typed on BowlValue; the three
    // below share a handler that ignores its parameters.
    registrations.Add(
        LugawSignals::SHOW_ORDER,
        Common::Signal::TypedSignal<BowlValue>::SignalListener::Bind<&OrderHandler::ShowOrder>(this));
    AddSignalListener(LugawSignals::HIDE_ORDER, Signal::SignalListener::Bind<&OrderHandler::Hide>(this));
    // A round can end or be reset while an order is still showing and no bowl was given, so
    // HIDE_ORDER alone would leave it on screen.
    AddSignalListener(LugawSignals::GAME_ENDED, Signal::SignalListener::Bind<&OrderHandler::Hide>(this));
    AddSignalListener(LugawSignals::RESET_GAME, Signal::SignalListener::Bind<&OrderHandler::Hide>(this));
}

void OrderHandler::ShowOrder(const BowlValue& bowl) {
    if (Engine::SceneObject* root = viewRoot.Get()) {
        root->SetActive(true);
    }
    if (BowlView* v = bowlView.Get()) {
        v->UpdateView(bowl);
    }
}

void OrderHandler::Hide(const ISignalParameters*) {
    if (Engine::SceneObject* root = viewRoot.Get()) {
        root->SetActive(false);
    }
}

} // namespace Game
