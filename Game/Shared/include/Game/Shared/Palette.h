#pragma once

#include "Engine/Math/Color.h"

// The named colours of both games' screens and the chooser. A screen takes its colours from here, so
// that a colour is changed in one place.
namespace Game::Palette {

constexpr Engine::Color WithAlpha(Engine::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

// ---- the porridge stall's warm colours, which the chooser and the boards share ----
inline constexpr Engine::Color INK{0.24f, 0.14f, 0.08f, 1};        // dark text
inline constexpr Engine::Color CREAM_TEXT{1, 0.98f, 0.92f, 1};     // captions on buttons
inline constexpr Engine::Color ORANGE{0.93f, 0.45f, 0.25f, 1};     // the accent: start, tabs, time bar
inline constexpr Engine::Color RUST{0.85f, 0.35f, 0.15f, 1};       // big numbers and the chooser's title
inline constexpr Engine::Color LEAF{0.3f, 0.62f, 0.35f, 1};        // play again, resume, high scores
inline constexpr Engine::Color BRICK{0.62f, 0.3f, 0.28f, 1};       // quit
inline constexpr Engine::Color STEEL{0.3f, 0.55f, 0.7f, 1};        // about
inline constexpr Engine::Color CREAM{0.99f, 0.93f, 0.78f, 1};      // the chooser's and the title's ground
inline constexpr Engine::Color UMBER{0.1f, 0.05f, 0.02f, 1};       // shades behind dialogs
inline constexpr Engine::Color STALL_SKY{0.45f, 0.78f, 0.86f, 1};  // behind the stall
inline constexpr Engine::Color STALL_PLATE{1, 0.97f, 0.9f, 0.88f}; // the HUD's plates
inline constexpr Engine::Color OATMEAL{0.85f, 0.78f, 0.66f, 1};    // the time bar's empty part
inline constexpr Engine::Color STALL_COUNTDOWN{1, 0.96f, 0.85f, 1};

// ---- the voter square's colours ----
inline constexpr Engine::Color PLUM{0.55f, 0.35f, 0.75f, 1};
inline constexpr Engine::Color PINK{0.95f, 0.48f, 0.69f, 1};
inline constexpr Engine::Color TEAL{0.3f, 0.66f, 0.64f, 1};
inline constexpr Engine::Color VOTER_INK{0.23f, 0.16f, 0.2f, 1};
inline constexpr Engine::Color VOTER_TEXT_LIGHT{1, 0.98f, 0.94f, 1};
inline constexpr Engine::Color AUBERGINE{0.16f, 0.08f, 0.14f, 1}; // shades over the crowd
inline constexpr Engine::Color SQUARE_SKY{0.75f, 0.89f, 0.95f, 1};
inline constexpr Engine::Color SQUARE_PLATE{1, 0.97f, 0.92f, 0.85f};
inline constexpr Engine::Color SQUARE_TITLE_GROUND{0.99f, 0.95f, 0.88f, 0.93f};
inline constexpr Engine::Color LINEN{1.0f, 0.97f, 0.9f, 1}; // the time bar's empty part
inline constexpr Engine::Color SQUARE_COUNTDOWN{0.97f, 0.36f, 0.6f, 1};

} // namespace Game::Palette
