#pragma once

#include "Game/Porridge/IngredientSourceView.h"

namespace Game {

// The source's picture never changes.
class DefaultIngredientSourceView : public IngredientSourceView {};

} // namespace Game
