/*
 * Compares the named colour and vector constants with their components in static_assert, so a
 * wrong value stops the build and nothing is left to run. Colours are written as red, green, blue,
 * alpha, and vectors as x, y, z.
 */
#include "CommonCore/ColorUtils.h"
#include "CommonCore/VectorUtils.h"

using Common::ColorUtils;
using Common::VectorUtils;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Checked at compile time: the values, and that the constants are usable in constant expressions.
static_assert(ColorUtils::BLACK == Color(0, 0, 0, 1));
static_assert(ColorUtils::WHITE == Color(1, 1, 1, 1));
static_assert(ColorUtils::RED == Color(1, 0, 0, 1));
static_assert(ColorUtils::GREEN == Color(0, 1, 0, 1));
static_assert(ColorUtils::BLUE == Color(0, 0, 1, 1));
static_assert(ColorUtils::YELLOW == Color(1, 1, 0, 1));
// Differs from BLACK in its alpha alone.
static_assert(ColorUtils::BLACK_ZERO_ALPHA == Color(0, 0, 0, 0));

static_assert(VectorUtils::ZERO == Vector3(0, 0, 0));
static_assert(VectorUtils::ONE == Vector3(1, 1, 1));
static_assert(VectorUtils::UP == Vector3(0, 1, 0));
static_assert(VectorUtils::RIGHT == Vector3(1, 0, 0));
static_assert(VectorUtils::FORWARD == Vector3(0, 0, 1));
static_assert(VectorUtils::ZERO_2D == Vector2(0, 0));
