#pragma once

#include "Canvas.h"

namespace Game::Content::Art {

inline constexpr int TILE_SIZE = 100;
inline constexpr int BOWL_WIDTH = 120;
inline constexpr int BOWL_HEIGHT = 90;
inline constexpr int MAX_LEVEL = 3;

// The tile of one ingredient source (index in Ingredient::ALL) holding `level` of MAX_LEVEL; 0 is empty.
void SourceTile(Canvas& c, int ingredient, int level);
// One layer of the bowl picture: the ingredient as it sits in or on a full bowl.
void BowlLayer(Canvas& c, int ingredient);

} // namespace Game::Content::Art
