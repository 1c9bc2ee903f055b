/*
 * Holds the bowl being prepared and turns a drag into a serving, a discard or a plain return.
 * ADD_INGREDIENT fills the bowl and RESET_GAME empties it, and each change is passed on to the
 * BowlView. A press starts the drag, OnFrame keeps the bowl under the pointer, and the release
 * tests its box against the waiting customer, then against the trash, before sending it home.
 */
#include "Game/Porridge/BowlPreparationHandler.h"

#include "Common.Components/ComponentExtensions.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/WindowFocus.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/WorldInput.h"

#include <string>

namespace Game {

using Common::Assertion;

namespace {

// Serves the current customer if the bowl lies wholly inside the customer's box.
struct CheckBowlBoundsWithCustomerMatcher {
    BowlPreparationHandler* handler;
    Engine::Bounds bowlBounds;
    // Points at a local of OnPointerReleased; the match returns nothing, so this is how the caller
    // learns that it must empty the bowl.
    bool* served;

    void OnSome(Customer* customer) const {
        Engine::Bounds customerBounds = customer->GetBounds();
        // With axis-aligned boxes, two opposite corners inside mean the whole bowl is inside.
        if (customerBounds.Contains(bowlBounds.Min()) && customerBounds.Contains(bowlBounds.Max())) {
            *served = true;
            customer->GiveBowl(handler->Bowl());
        }
    }
    void OnNone() const {}
};

} // namespace

void BowlPreparationHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(mainCamera, this);
    Assertion::NotNull(view, this);
    Assertion::NotNull(trashCollider, this);
    // Read once at creation; every drag ends by returning here.
    originalLocalPosition = GetTransform().LocalPosition();
    bowlCollider = Engine::Weak<Engine::BoxCollider2D>(
        Common::ComponentExtensions::GetRequiredComponent<Engine::BoxCollider2D>(*this));
    registrations.Add(
        LugawSignals::ADD_INGREDIENT,
        Common::Signal::TypedSignal<Ingredient>::SignalListener::Bind<&BowlPreparationHandler::AddIngredient>(
            this));
    AddSignalListener(
        LugawSignals::RESET_GAME,
        Common::Signal::Signal::SignalListener::Bind<&BowlPreparationHandler::OnResetGame>(this));
    registrations.Provide(
        LugawQueries::CAN_ADD_INGREDIENT,
        Common::Query<Ingredient, bool>::Provider::Bind<&BowlPreparationHandler::CanAddIngredient>(this));
}

void BowlPreparationHandler::AddIngredient(const Ingredient& ingredient) {
    bowl.Add(ingredient);
    if (BowlView* v = view.Get()) {
        v->UpdateView(bowl);
    }
}

void BowlPreparationHandler::Empty() {
    bowl.Clear();
    if (BowlView* v = view.Get()) {
        v->UpdateView(bowl);
    }
}

void BowlPreparationHandler::OnResetGame(const Common::Signal::ISignalParameters*) {
    Empty();
}

void BowlPreparationHandler::OnFrame() {
    if (!dragging) {
        return;
    }
    Engine::Camera* camera = mainCamera.Get();
    if (!camera) {
        return;
    }
    Engine::Vector2 pointer = Engine::Input::PointerPosition();
    Engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    // The depth from the camera is dropped so that the bowl stays on the z = 0 plane.
    GetTransform().SetPosition({world.x, world.y, 0.0f});
}

void BowlPreparationHandler::OnPointerPressed() {
    if (WorldInput::TakesTouch(Engine::Input::PointerPosition())) {
        dragging = true;
        focusLossesAtPress = Engine::WindowFocus::LossCount();
    }
}

void BowlPreparationHandler::CancelDrag() {
    if (dragging) {
        dragging = false;
        GetTransform().SetLocalPosition(originalLocalPosition);
    }
}

void BowlPreparationHandler::OnPointerReleased() {
    // A focus loss during the drag turns the release into a cancel: with a count of 2 at the press
    // and 3 now, the bowl goes home with its contents, and neither customer nor trash is tested.
    if (!dragging || Engine::WindowFocus::LossCount() != focusLossesAtPress) {
        CancelDrag();
        return;
    }
    dragging = false;
    Engine::BoxCollider2D* own = bowlCollider.Get();
    // Measured before the bowl is sent home, since both tests below need the place where it was
    // dropped. Without a collider the box shrinks to a single point.
    Engine::Bounds bowlBounds = own ? own->WorldBounds() : Engine::Bounds(GetTransform().Position(), {});

    if (LugawQueries::IS_CUSTOMER_WAITING.Execute() && bowl.Contains(Ingredient::LUGAW)) {
        bool served = false;
        LugawQueries::GET_CURRENT_CUSTOMER.Execute().Match(
            CheckBowlBoundsWithCustomerMatcher{this, bowlBounds, &served});
        if (served) {
            // GiveBowl took its bowl by value, so clearing this one does not touch what the
            // customer received.
            Empty();
            LugawSignals::BOWL_GIVEN.Dispatch();
        }
    }

    if (Engine::BoxCollider2D* trash = trashCollider.Get()) {
        Engine::Bounds trashBounds = trash->WorldBounds();
        // Looser than the customer test: either of these two corners inside the trash is enough.
        if (trashBounds.Contains(bowlBounds.Min()) || trashBounds.Contains(bowlBounds.Max())) {
            Discard();
        }
    }
    GetTransform().SetLocalPosition(originalLocalPosition);
}

void BowlPreparationHandler::Discard() {
    // Has to be asked before Empty clears the contents; a bowl without the paper bowl is discarded
    // silently.
    if (bowl.Contains(Ingredient::PAPER_BOWL)) {
        CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(SoundEffectsIds::DISCARD)));
    }
    Empty();
}

} // namespace Game
