#pragma once

// The look shared by every picture of the porridge game: palette, outline weight and the drawings of
// the ingredients, which the bowl, the source tiles and the logo all reuse at their own scale.

#include "Canvas.h"
#include "Scatter.h"

#include <cstdint>

namespace Game::Content::Art {

inline constexpr Color OUTLINE = Hex(0x3A2820);
inline constexpr Color SHADOW = Hex(0x2A1A10, 0.28f);
inline constexpr Color WHITE = Hex(0xFFFFFF);
inline constexpr Color CREAM = Hex(0xFFF4DE);
inline constexpr Color CREAM_DARK = Hex(0xF1DDB8);
inline constexpr Color WOOD_LIGHT = Hex(0xE3A96C);
inline constexpr Color WOOD = Hex(0xC98A4B);
inline constexpr Color WOOD_DARK = Hex(0x97602F);
inline constexpr Color TEAL = Hex(0x2FA4AC);
inline constexpr Color PORRIDGE = Hex(0xFFF6DA);
inline constexpr Color PORRIDGE_SHADE = Hex(0xEFD9A0);

// Outline width for drawings made at `scale`: thinner when small, but never hair-thin.
inline float Line(float scale, float base = 3.0f) {
    return std::max(1.5f, base * scale);
}

// A flat shape with its dark outline.
template <class S, class P> void Toon(Canvas& c, const S& shape, const P& fill, float outline) {
    c.Outline(shape, outline, OUTLINE);
    c.Fill(shape, fill);
}

// The paper bowl, seen from above and in front. `rim` is the centre of its rim; at scale 1 the rim is
// 108 pixels wide and the bowl 50 tall below it.
struct CupGeometry {
    Vector2 rim;
    float scale = 1.0f;

    static constexpr float RIM_X = 54.0f;
    static constexpr float RIM_Y = 16.0f;
    static constexpr float DROP = 44.0f;

    Ellipse Rim() const { return {rim, RIM_X * scale, RIM_Y * scale}; }
    Ellipse Inside() const { return {rim + Vector2{0.0f, 1.0f * scale}, 49.0f * scale, 12.5f * scale}; }
    Polygon Body() const;
    float Bottom() const { return rim.y + (DROP + 3.0f) * scale; }
};

void PaperCup(Canvas& c, const CupGeometry& cup);
// The porridge filling a cup drawn with the same geometry, with the cup's front lip over it.
void PorridgeInCup(Canvas& c, const CupGeometry& cup);

// Toppings, centred on `at`; at scale 1 each is about 20-30 pixels across.
void EggHalf(Canvas& c, Vector2 at, float scale, float angle);
// A whole red chili lying on its side, its green stem at the left; about 28 pixels long at scale 1.
void ChiliPepper(Canvas& c, Vector2 at, float scale, float angle);
void ChiliOilDrizzle(Canvas& c, Vector2 at, float scale, uint32_t seed);
void GarlicBits(Canvas& c, Vector2 at, float rx, float ry, float bitSize, int count, uint32_t seed);
void KalamansiHalf(Canvas& c, Vector2 at, float scale, float angle);
void KalamansiWhole(Canvas& c, Vector2 at, float scale, float angle);
void MeatPieces(Canvas& c, Vector2 at, float scale, int pieces, uint32_t seed);

// One topping (index in Ingredient::ALL, egg onwards) in its own place on the porridge of a cup whose
// rim is centred on `rim`: egg, garlic and kalamansi along the back, chili oil and meat in front.
void Topping(Canvas& c, int ingredient, Vector2 rim, float scale);

// A wisp of steam rising from `base` to `height` pixels above it.
void Steam(Canvas& c, Vector2 base, float height, float width, float phase, float alpha);

// Letters of the title word, drawn as thick rounded strokes: lines in a unit box (y down).
Strokes Lettering(const char* word, Vector2 topLeft, float letterWidth, float letterHeight, float gap,
                  float stroke);

} // namespace Game::Content::Art
