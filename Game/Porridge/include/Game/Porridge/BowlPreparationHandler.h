#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/Camera.h"
#include "Game/Porridge/BowlValue.h"
#include "Game/Porridge/BowlView.h"
#include "Game/Porridge/Ingredient.h"

#include <cstdint>

namespace Game {

// The bowl on the counter: takes the ingredients the sources send, follows the finger while dragged,
// and on release serves the waiting customer or empties into the trash bin, then returns to its place.
class BowlPreparationHandler : public Common::Signal::SignalHandlerComponent {
public:
    Engine::Weak<Engine::Camera> mainCamera;
    Engine::Weak<BowlView> view;
    Engine::Weak<Engine::BoxCollider2D> trashCollider;

    bool CanAddIngredient(const Ingredient& ingredient) { return bowl.CanAdd(ingredient); }
    void AddIngredient(const Ingredient& ingredient);
    void Discard();
    // Lets go of a drag without serving: the bowl goes back to its place.
    void CancelDrag();

    const BowlValue& Bowl() const { return bowl; }
    bool IsDragging() const { return dragging; }
    Engine::BoxCollider2D* GetBowlCollider() const { return bowlCollider.Get(); }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnPointerPressed() override;
    void OnPointerReleased() override;

private:
    void OnResetGame(const Common::Signal::ISignalParameters* parameters);
    void Empty();

    BowlValue bowl;
    Engine::Weak<Engine::BoxCollider2D> bowlCollider;
    Engine::Vector3 originalLocalPosition;
    bool dragging = false;
    // Focus losses noted when the drag began: a drag the window lost the focus during never serves.
    uint64_t focusLossesAtPress = 0;
};

} // namespace Game
