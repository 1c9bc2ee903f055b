#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiText.h"
#include "Game/Porridge/IngredientSource.h"
#include "Game/Shared/UiPop.h"

namespace Game {

// The same stock badge on every source, whatever its own stock view: the count left on a small plate,
// which pops when a tap takes one, is refused or a refill comes. An empty source looks empty (its tile
// faded to gray) and a tap on it pops its refill button, without a sound.
class SourceStockBadge : public Engine::Component {
public:
    Engine::Weak<IngredientSource> source;
    Engine::Weak<Engine::UiText> countLabel;
    Engine::Weak<UiPop> countPop;
    Engine::Weak<UiPop> refillPop;
    Engine::Weak<Engine::SpriteRenderer> tile;
    Engine::Color emptyTint{0.6f, 0.6f, 0.6f, 0.55f};

protected:
    void OnCreated() override;
    void OnPointerPressed() override;
    void OnFrame() override;

private:
    void Show(int count);

    int shownCount = -1;
    bool tapped = false;
    Engine::Color fullTint{1, 1, 1, 1};
};

} // namespace Game
