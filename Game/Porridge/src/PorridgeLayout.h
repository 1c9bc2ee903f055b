#pragma once

// Where the porridge game's things stand and how its screens are laid out: positions and sizes in named
// tables, one per screen, read by the scene's builders.

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Game/Content/PorridgeArt.h"
#include "Game/Shared/Palette.h"
#include "Game/Shared/PlayInputBuilding.h"
#include "Game/Shared/PlayScreenKit.h"

#include <array>
#include <cstdint>

namespace Game::PorridgeLayout {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using PlayScreenKit::Box;

constexpr Color TEXT_DARK = Palette::INK;
constexpr Color TEXT_LIGHT = Palette::CREAM_TEXT;

// ---- the world: where things stand, in world units (the camera shows 5.4 x 9.6 units around the origin)
// ----
constexpr Vector3 CUSTOMER_START{-3.8f, -0.45f, 0};
constexpr Vector3 CUSTOMER_WAIT{-0.4f, -0.45f, 0};
constexpr Vector3 CUSTOMER_LEAVE{3.8f, -0.45f, 0};
constexpr Vector3 COUNTER_POSITION{0, -0.95f, 0};
constexpr Vector3 BOWL_POSITION{-0.4f, -1.25f, 0};
constexpr Vector3 TRASH_POSITION{1.95f, -1.35f, 0};
constexpr Vector2 TRASH_BOX{1.3f, 1.2f};
constexpr Vector3 ORDER_POSITION{1.35f, 2.05f, 0};
constexpr Vector3 ORDER_BOWL_OFFSET{0.05f, 0.12f, 0};
constexpr float ORDER_BOWL_SCALE = 1.0f;
constexpr Vector3 SERVE_BURST_POSITION = CUSTOMER_WAIT + Vector3{0, 1.9f, 0};
constexpr std::array<Vector3, 7> SOURCE_POSITIONS{{{-1.95f, -2.6f, 0},
                                                   {-0.65f, -2.6f, 0},
                                                   {0.65f, -2.6f, 0},
                                                   {1.95f, -2.6f, 0},
                                                   {-1.3f, -3.85f, 0},
                                                   {0.0f, -3.85f, 0},
                                                   {1.3f, -3.85f, 0}}};
constexpr Vector2 SOURCE_BOX{1.1f, 1.1f};
constexpr int32_t SOURCE_STOCK = 9;
// A pip a stock level along the tile's top edge.
constexpr Vector3 FIRST_PIP{-0.42f, 0.42f, 0};
constexpr float PIP_STEP = 0.2f;
// Canvas offsets from a source's tile: its refill badge below it, its stock badge at its top right.
constexpr Box REFILL_BADGE{{0, -38}, {84, 38}};
constexpr Vector2 STOCK_BADGE_OFFSET{40, 42};

// The customer's box, around its origin at its feet. A bowl serves only when it lies wholly inside, and
// the bowl hangs centred under the finger, so the box is the figure a player sees (1.5 wide, from the
// counter's top to the hair) and the order bubble beside its head, grown by half the bowl's box on
// every side: a release anywhere over the figure or the bubble serves.
constexpr Vector2 BOWL_BOX{1.1f, 0.8f};
constexpr float CUSTOMER_BOX_LEFT = -0.75f - BOWL_BOX.x / 2;
constexpr float CUSTOMER_BOX_RIGHT = 2.65f + BOWL_BOX.x / 2; // the bubble's right edge
constexpr float CUSTOMER_BOX_BOTTOM = 0.1f - BOWL_BOX.y / 2; // the counter's top
constexpr float CUSTOMER_BOX_TOP = 3.25f + BOWL_BOX.y / 2;   // the bubble's top
constexpr Vector3 CUSTOMER_GLOW_OFFSET{0, 1.15f, 0};
constexpr Vector3 CUSTOMER_FACE_OFFSET{0, 1.60f, 0};
// The cross over a wrong bowl: in front of the customer's chest, above the counter.
constexpr Vector3 WRONG_MARK_OFFSET{0.35f, 0.95f, 0};
constexpr float CUSTOMER_SPEED = 1.5f;

// Sorting orders, back to front.
enum Order : int32_t {
    BACKGROUND = -100,
    CUSTOMER_GLOW = -21,
    CUSTOMER_BODY = -20,
    CUSTOMER_FACE = -19,
    WRONG_MARK = -18,
    // The stall's posts stand in front of the street the customers walk along.
    STALL_POST = -15,
    COUNTER = -10,
    SCENERY = -9,
    TRASH = 0,
    SOURCE = 5,
    SOURCE_PIP = 6,
    BUBBLE = 10,
    ORDER_BOWL = 11,
    BOWL_SHADOW = 29,
    BOWL = 30,
    SERVE_BURST = BOWL + 20,
};

enum class ViewKind { SpriteSwap, HideShow, Default };
// Sources show their stock in a picture that empties (the badge beside it gives the count); kalamansi
// keeps its plain tile. A row of level pips (HideShow) said the same as the badge, unexplained, so no
// source uses one.
constexpr std::array<ViewKind, 7> SOURCE_VIEWS{
    ViewKind::SpriteSwap, ViewKind::SpriteSwap, ViewKind::SpriteSwap, ViewKind::SpriteSwap,
    ViewKind::SpriteSwap, ViewKind::Default,    ViewKind::SpriteSwap};

// ---- the screens, in canvas units ----
constexpr PlayScreenKit::HudLayout HUD{
    .scorePlate = {{12, -10}, {150, 112}},
    .timePlate = {{-80, -10}, {222, 78}},
    .plateColor = Palette::STALL_PLATE,
    .timeCaption = "Time",
    .timeCaptionBox = {{-88, -14}, {186, 30}},
    .scoreCaption = "Served",
    .scoreCaptionBox = {{24, -18}, {200, 36}},
    .scoreLabel = {{24, -50}, {200, 64}},
    .timeBar = {{-166, -48}, {108, 26}},
    .timeLeft = {{-88, -43}, {70, 36}},
    .timeBarEmpty = Palette::OATMEAL,
    .timeBarFill = Palette::ORANGE,
    .countdownPosition = {0, 120},
    .countdownColor = Palette::STALL_COUNTDOWN,
    .textColor = TEXT_DARK,
};
// From the top centre of the HUD, between the plates.
constexpr Vector2 PAUSE_BUTTON_POSITION{-70, -44};
// From the top-right corner of the canvas: the top row's last control, beside the time plate, so that
// the hint card and the end screen's panel, which start below the row, leave it clear.
constexpr Vector2 MUTE_BUTTON_POSITION{-10, -14};

struct TitleLayout {
    Color ground;
    Box logo;
    Box title;
    Box hint;
    Box start;
    Vector2 home; // "Menu", of the titles' one size
};
constexpr TitleLayout TITLE{
    Palette::WithAlpha(Palette::CREAM, 0.94f),
    {{0, 190}, {400, 200}},
    {{0, 40}, {500, 90}},
    {{0, -40}, {480, 60}},
    {{0, -170}, {260, 90}},
    {0, -290},
};

constexpr PlayScreenKit::EndScreenLayout END_SCREEN{
    .rootName = "EndScreen",
    .panelName = "Panel",
    .panelSize = {500, 850},
    .panelY = -36, // under the mute button
    .shadeColor = Palette::UMBER,
    // "Time's up!" stands below the frame line at the panel's top (its face starts 48 units down).
    .headingY = 330,
    .captionName = "ServedCaption",
    .caption = "Bowls served",
    .captionY = 283,
    .scoreName = "EndScoreLabel",
    .scoreY = 227,
    .scoreColor = Palette::RUST,
    .boardTop = 115,
    .nameEntryY = 155,
    .playAgain = {{65, -305}, {250, 84}},
    .playAgainTint = Palette::LEAF,
    // Tinted as the pause menu's "Quit to menu", which leads to the same place.
    .home = {{-140, -305}, {130, 84}},
    .homeTint = Palette::ORANGE,
    .nameEntryTint = Palette::ORANGE,
    .textColor = TEXT_DARK,
};

// ---- the look ----

// The porridge game's buttons: the glossy orange pill with a light caption.
inline SceneBuilding::ButtonStyle Buttons() {
    return {Content::GetPorridgeArt().button, TEXT_LIGHT, 0.45f, 4.0f};
}

inline SceneBuilding::PauseMenuLook PauseLook() {
    const auto& art = Content::GetPorridgeArt();
    return {art.white,       art.panel,      {art.button, TEXT_LIGHT, 0.4f, 4.0f},
            TEXT_DARK,       Palette::UMBER, Palette::LEAF,
            Palette::ORANGE, Palette::ORANGE};
}

} // namespace Game::PorridgeLayout
