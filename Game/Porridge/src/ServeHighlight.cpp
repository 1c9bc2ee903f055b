/*
 * Lights the customer that the dragged bowl would be served to. Each frame works out afresh
 * whether there is such a customer, then passes the result, null included, to a step that changes
 * highlights only when the answer differs from the last one.
 */
#include "Game/Porridge/ServeHighlight.h"

#include "Engine/Physics/BoxCollider2D.h"
#include "Game/Porridge/BowlPreparationHandler.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/LugawQueries.h"

namespace Game {

namespace {

struct ServableCustomerMatcher {
    Engine::Bounds bowlBounds;
    Customer** found;

    void OnSome(Customer* customer) const {
        Engine::Bounds box = customer->GetBounds();
        // Both corners must lie inside, so a bowl that merely overlaps the customer's edge does
        // not count.
        if (box.Contains(bowlBounds.Min()) && box.Contains(bowlBounds.Max())) {
            *found = customer;
        }
    }
    void OnNone() const {}
};

} // namespace

void ServeHighlight::OnFrame() {
    BowlPreparationHandler* handler = bowl.Get();
    Customer* servable = nullptr;
    if (handler && handler->IsDragging() && handler->Bowl().Contains(Ingredient::LUGAW) &&
        LugawQueries::IS_CUSTOMER_WAITING.Execute()) {
        if (const Engine::BoxCollider2D* own = handler->GetBowlCollider()) {
            LugawQueries::GET_CURRENT_CUSTOMER.Execute().Match(
                ServableCustomerMatcher{own->WorldBounds(), &servable});
        }
    }
    // Called with null too, which is how the highlight goes out when the drag ends.
    Light(servable);
}

void ServeHighlight::Light(Customer* customer) {
    Customer* previous = lit.Get();
    if (previous == customer) {
        return;
    }
    if (previous) {
        previous->SetHighlighted(false);
    }
    if (customer) {
        customer->SetHighlighted(true);
    }
    lit = Engine::Weak<Customer>(customer);
}

} // namespace Game
