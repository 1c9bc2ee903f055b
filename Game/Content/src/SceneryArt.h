#pragma once

#include "Canvas.h"

#include "Engine/Core/ReferenceLayout.h"

namespace Game::Content::Art {

// Sizes in pixels; each drawing fills a canvas of its size.
inline constexpr int SCREEN_WIDTH = Engine::ReferenceLayout::WIDTH;
inline constexpr int SCREEN_HEIGHT = Engine::ReferenceLayout::HEIGHT;
// Where the street ends and the stall's wooden front begins in the background.
inline constexpr float STALL_TOP = 560.0f;
inline constexpr int COUNTER_HEIGHT = 120;
inline constexpr int PIP_SIZE = 18;
inline constexpr int BADGE_WIDTH = 80;
inline constexpr int BADGE_HEIGHT = 36;
inline constexpr int BIN_WIDTH = 90;
inline constexpr int BIN_HEIGHT = 110;
inline constexpr int BUBBLE_WIDTH = 180;
inline constexpr int BUBBLE_HEIGHT = 150;
inline constexpr int PANEL_WIDTH = 440;
inline constexpr int PANEL_HEIGHT = 520;
inline constexpr int BUTTON_WIDTH = 260;
inline constexpr int BUTTON_HEIGHT = 90;
inline constexpr int LOGO_WIDTH = 400;
inline constexpr int LOGO_HEIGHT = 200;

void Background(Canvas& c);
void Counter(Canvas& c);
void StockPip(Canvas& c);
void RefillBadge(Canvas& c);
void TrashBin(Canvas& c);
void OrderBubble(Canvas& c);
void Panel(Canvas& c);
void Button(Canvas& c);
void Logo(Canvas& c);

} // namespace Game::Content::Art
