/*
 * Runs a customer's visit as a state machine: walk in, wait with the order shown, walk out, return
 * to the pool. PrepareFsm builds the states once at creation; Init then sets the positions and the
 * order for a visit and starts the machine. Each walk is set up to end with FINISHED, while
 * GiveBowl sends BOWL_GIVEN to end the wait. Updates stop once the game has ended, so a customer
 * stays where it is.
 */
#include "Game/Porridge/Customer.h"

#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Swarm/SwarmItem.h"

#include <string>

namespace Game {

using Common::Assertion;
using Common::Fsm::FsmActionRoutine;
using Common::Fsm::FsmDelegateAction;
using Common::Fsm::FsmState;
using Common::Fsm::Action::MoveAction;

namespace {
constexpr const char* WAIT = "Wait";
constexpr const char* MOVE_OUT = "MoveOut";
constexpr const char* RECYCLE = "Recycle";
} // namespace

void Customer::OnCreated() {
    Assertion::NotNull(faceView, this);
    Assertion::NotNull(sadSprite.get(), this);
    Assertion::NotNull(happySprite.get(), this);
    swarm = Engine::Weak<SwarmItem>(Common::ComponentExtensions::GetRequiredComponent<SwarmItem>(*this));
    collider = Engine::Weak<Engine::BoxCollider2D>(
        Common::ComponentExtensions::GetRequiredComponent<Engine::BoxCollider2D>(*this));
    PrepareFsm();
}

void Customer::PrepareFsm() {
    FsmState& moveInState = fsm.AddState(MOVE_IN);
    FsmState& waitState = fsm.AddState(WAIT);
    FsmState& moveOutState = fsm.AddState(MOVE_OUT);
    FsmState& recycleState = fsm.AddState(RECYCLE);
    // Kept so that IsWaiting can recognise the state by its address.
    wait = &waitState;

    // Added ahead of the move because it gives the move the positions and duration of the current
    // visit.
    moveInState.AddAction(std::make_unique<FsmDelegateAction>(
        moveInState, FsmActionRoutine::Bind<&Customer::PrepareMoveIn>(this)));
    // The state takes over the action through the unique_ptr; moveIn only points at it so that
    // PrepareMoveIn can set it up.
    moveIn = &moveInState.AddAction(std::make_unique<MoveAction>(moveInState));
    moveInState.AddTransition(FINISHED, waitState);

    waitState.AddAction(
        std::make_unique<FsmDelegateAction>(waitState, FsmActionRoutine::Bind<&Customer::ShowOrder>(this)));
    waitState.AddTransition(BOWL_GIVEN, moveOutState);

    moveOutState.AddAction(std::make_unique<FsmDelegateAction>(
        moveOutState, FsmActionRoutine::Bind<&Customer::PrepareMoveOut>(this)));
    moveOut = &moveOutState.AddAction(std::make_unique<MoveAction>(moveOutState));
    moveOutState.AddTransition(FINISHED, recycleState);

    recycleState.AddAction(std::make_unique<FsmDelegateAction>(
        recycleState, FsmActionRoutine::Bind<&Customer::ReturnToPool>(this)));
}

void Customer::PrepareMoveIn(FsmState&) {
    // Dividing by the speed keeps the pace equal over any distance: 6 units at speed 2 take 3
    // seconds. moveSpeed must be above zero.
    float duration = Engine::Vector3::Distance(startPosition, waitPosition) / moveSpeed;
    moveIn->Init(GetTransform(), startPosition, waitPosition, duration, FINISHED, Engine::Space::World);
}

void Customer::ShowOrder(FsmState&) {
    LugawSignals::SHOW_ORDER.Dispatch(bowlValue);
}

void Customer::PrepareMoveOut(FsmState&) {
    float duration = Engine::Vector3::Distance(waitPosition, moveOutPosition) / moveSpeed;
    moveOut->Init(GetTransform(), waitPosition, moveOutPosition, duration, FINISHED, Engine::Space::World);
}

void Customer::ReturnToPool(FsmState&) {
    Recycle();
}

// Called again for a reused customer, so it also undoes what the last visit left behind: a happy
// face or a lit highlight. It needs OnCreated to have run, which adds the MOVE_IN state started
// here.
void Customer::Init(Engine::Vector3 start, Engine::Vector3 waitAt, Engine::Vector3 moveOutTo,
                    BowlValue order) {
    startPosition = start;
    waitPosition = waitAt;
    moveOutPosition = moveOutTo;
    bowlValue = order;
    if (Engine::SpriteRenderer* face = faceView.Get()) {
        face->SetSprite(sadSprite);
    }
    SetHighlighted(false);
    fsm.Start(MOVE_IN);
}

void Customer::OnFrame() {
    if (!LugawQueries::HAS_GAME_ENDED.Execute()) {
        fsm.Update();
    }
}

bool Customer::IsWaiting() const {
    return wait && fsm.GetCurrentState() == wait;
}

void Customer::GiveBowl(BowlValue givenBowl) {
    // A customer walking in or out takes no bowl: no signal, no sound, no change of state.
    if (!IsWaiting()) {
        return;
    }
    LugawSignals::HIDE_ORDER.Dispatch();
    std::string_view sound = SoundEffectsIds::WRONG_BOWL;
    // Only a match changes the face. Init already made it sad, so a wrong bowl leaves it alone and
    // starts the reaction, if one is set.
    if (givenBowl == bowlValue) {
        if (Engine::SpriteRenderer* face = faceView.Get()) {
            face->SetSprite(happySprite);
        }
        LugawSignals::CUSTOMER_CORRECTLY_SERVED.Dispatch();
        sound = SoundEffectsIds::CORRECT_BOWL;
    } else if (WrongServeReaction* reaction = wrongReaction.Get()) {
        reaction->React();
    }
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(sound)));
    SetHighlighted(false);
    // Sent for right and wrong bowls alike, so a customer gets one bowl per visit.
    fsm.SendEvent(BOWL_GIVEN);
}

Engine::Bounds Customer::GetBounds() const {
    Engine::BoxCollider2D* box = collider.Get();
    // A missing or disabled box must not count as a hit, so the drop test in
    // BowlPreparationHandler fails for such a customer.
    if (!box || !box->IsActiveAndEnabled()) {
        // Inverted box: holds no point at all.
        return Engine::Bounds(GetTransform().Position(), {-1, -1, -1});
    }
    return box->WorldBounds();
}

void Customer::SetHighlighted(bool on) {
    // Does nothing when the glow is already in the wanted state, so callers may repeat the same
    // value.
    if (Engine::SceneObject* glow = highlight.Get(); glow && glow->ActiveSelf() != on) {
        glow->SetActive(on);
    }
}

bool Customer::IsOutOfPool() const {
    const SwarmItem* item = swarm.Get();
    return item && item->State() == SwarmItem::STATE::Active;
}

void Customer::Recycle() {
    if (SwarmItem* item = swarm.Get()) {
        // The object goes back to its swarm for reuse, and Init starts its next visit.
        item->Recycle();
    }
}

} // namespace Game
