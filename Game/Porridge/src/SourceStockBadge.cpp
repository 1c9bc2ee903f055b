#include "Game/Porridge/SourceStockBadge.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Input.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Shared/WorldInput.h"

#include <string>

namespace Game {

using Common::Assertion;

void SourceStockBadge::OnCreated() {
    Assertion::NotNull(source, this);
    Assertion::NotNull(countLabel, this);
    if (const Engine::SpriteRenderer* renderer = tile.Get()) {
        fullTint = renderer->color;
    }
    if (const IngredientSource* s = source.Get()) {
        Show(s->CurrentCount());
    }
}

void SourceStockBadge::OnPointerPressed() {
    // The same taps the source answers; what came of it is read once the source has had it.
    tapped = WorldInput::TakesTouch(Engine::Input::PointerPosition()) &&
             LugawQueries::HAS_GAME_STARTED.Execute() && !LugawQueries::HAS_GAME_ENDED.Execute();
}

void SourceStockBadge::OnFrame() {
    const IngredientSource* s = source.Get();
    if (!s) {
        return;
    }
    const int count = s->CurrentCount();
    if (tapped && count == shownCount) {
        if (count == 0) {
            // Silently: a press on an empty source makes no sound.
            if (UiPop* pop = refillPop.Get()) {
                pop->Pop();
            }
        }
        // Refused or empty: the badge answers the tap all the same.
        if (UiPop* pop = countPop.Get()) {
            pop->Pop();
        }
    }
    tapped = false;
    if (count != shownCount) {
        Show(count);
        if (UiPop* pop = countPop.Get()) {
            pop->Pop();
        }
    }
}

void SourceStockBadge::Show(int count) {
    shownCount = count;
    if (Engine::UiText* label = countLabel.Get()) {
        label->SetText(std::to_string(count));
    }
    if (Engine::SpriteRenderer* renderer = tile.Get()) {
        renderer->color = count > 0 ? fullTint : emptyTint;
    }
}

} // namespace Game
