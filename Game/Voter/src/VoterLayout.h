#pragma once

// Where the voter game's things stand and how its screens are laid out: positions and sizes in named
// tables, one per screen, read by the scene's builders.

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Game/Content/VoterArt.h"
#include "Game/Shared/Palette.h"
#include "Game/Shared/PlayInputBuilding.h"
#include "Game/Shared/PlayScreenKit.h"

#include <cstdint>

namespace Game::VoterLayout {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using PlayScreenKit::Box;

constexpr Color TEXT_DARK = Palette::VOTER_INK;
constexpr Color TEXT_LIGHT = Palette::VOTER_TEXT_LIGHT;
constexpr Color PINK = Palette::PINK;
constexpr Color PLUM = Palette::PLUM;
constexpr Color TEAL = Palette::TEAL;

// ---- the world ----
// The voter's box: its picture is 0.9 x 1.1 units; the box leaves the soft edges out.
constexpr Vector3 VOTER_COLLIDER_SIZE{0.8f, 1.0f, 0.2f};
// Pooled objects wait below the screen: a voter just drawn stands there while its spot is searched,
// so it never blocks a spot of the crowd.
constexpr Vector3 POOL_POSITION{0, -20, 0};
constexpr int32_t CROWD = 20;
constexpr int32_t EFFECTS_AHEAD = 6;
// The crowd stands where it is wholly seen and clear of the HUD plates along the top (120 pixels, 1.2
// units): a voter's picture is 1.1 tall and 0.9 wide, so its centre stays 3.05 units from the middle
// up and down (the area is centred on the world origin, where the camera looks) and 2.25 from it
// sideways. A camera of its own, which draws nothing, gives the area's height.
constexpr float PLACEMENT_HALF_HEIGHT = 3.05f;
// Half-width 3.05 x 45 / 61 = 2.25.
constexpr int32_t PLACEMENT_RATIO_WIDTH = 45;
constexpr int32_t PLACEMENT_RATIO_HEIGHT = 61;
// The area's top-right corner, under the time plate's end, stays clear: a square of this side hanging
// from the top-right corner of the canvas (where the mute button stood). It keeps the seeded crowds
// that the scripted plays and the README pictures tap where they were.
constexpr Vector2 CORNER_KEEP_OUT_POSITION{-12, -90};
constexpr float CORNER_KEEP_OUT_SIDE = 64.0f;

enum Order : int32_t {
    BACKGROUND = -100,
    CLOUDS = -99,
    BUNTING = -98,
    VOTER = 10,
    EFFECT = 20,
};

// ---- the screens, in canvas units ----
constexpr PlayScreenKit::HudLayout HUD{
    .scorePlate = {{12, -8}, {170, 108}},
    .timePlate = {{-80, -24}, {196, 58}},
    .plateColor = Palette::SQUARE_PLATE,
    .timeCaption = nullptr,
    .timeCaptionBox = {},
    .scoreCaption = "Won over",
    .scoreCaptionBox = {{24, -16}, {240, 34}},
    .scoreLabel = {{24, -46}, {200, 64}},
    .timeBar = {{-160, -40}, {104, 26}},
    .timeLeft = {{-88, -35}, {66, 36}},
    .timeBarEmpty = Palette::LINEN,
    .timeBarFill = PLUM,
    .countdownPosition = {0, 60},
    .countdownColor = Palette::SQUARE_COUNTDOWN,
    .textColor = TEXT_DARK,
};
// From the top centre of the HUD, between the plates.
constexpr Vector2 PAUSE_BUTTON_POSITION{-47, -44};
// From the top-right corner of the canvas: the top row's last control, beside the time plate and level
// with it, so that the cards of the title, the hint and the end screen, which start below the row, leave
// it clear.
constexpr Vector2 MUTE_BUTTON_POSITION{-10, -21};

// The title's card and what stands on it, from the card's centre.
struct TitleLayout {
    Box card;
    Box title;
    Box megaphone;
    Box mascot;
    Box hint;
    Box rules;
    Box start;
    Box link;
    Vector2 home; // "Menu", of the titles' one size
};
constexpr TitleLayout TITLE{
    .card = {{0, 10}, {460, 720}},
    .title = {{0, 285}, {380, 80}}, // inside the card's frame, with room at the ends
    .megaphone = {{-95, 150}, {200, 145}},
    .mascot = {{105, 150},
               {Content::VoterArt::VOTER_WIDTH * Content::VoterArt::CHEER_SIZE,
                Content::VoterArt::VOTER_HEIGHT* Content::VoterArt::CHEER_SIZE}},
    .hint = {{0, 25}, {420, 44}},
    .rules = {{0, -25}, {420, 40}},
    .start = {{0, -135}, {280, 90}},
    .link = {{0, -222}, {320, 40}},
    .home = {0, -287}, // inside the face, which ends 25 units above the card's foot
};
constexpr int32_t MASCOT_FRAMES_PER_SECOND = 6;

// The card holds the score, the name entry and the game's high-score board; the top row of the crowd
// stays above it.
constexpr PlayScreenKit::EndScreenLayout END_SCREEN{
    .rootName = "EndScreenRoot",
    .panelName = "EndScreen",
    .panelSize = {480, 820},
    .panelY = -24, // under the mute button
    .shadeColor = Palette::AUBERGINE,
    // "Time's up!" keeps clear of the card's top edge (its face starts 15 units down).
    .headingY = 354,
    .captionName = "FinalScoreCaption",
    .caption = "Voters won over",
    .captionY = 310,
    .scoreName = "FinalScoreLabel",
    .scoreY = 254,
    .scoreColor = PINK,
    .boardTop = 145,
    .nameEntryY = 185,
    .playAgain = {{0, -255}, {300, 76}},
    .playAgainTint = PLUM,
    // Beside the web-site button; tinted as the pause menu's "Quit to menu", which leads to the same place.
    .home = {{125, -342}, {130, 66}},
    .homeTint = TEAL,
    .nameEntryTint = PINK,
    .textColor = TEXT_DARK,
};
constexpr Box WEBSITE_BUTTON{{-62, -342}, {236, 66}};

// ---- the look ----

// The voter game's buttons.
inline SceneBuilding::ButtonStyle Buttons() {
    return {Content::GetVoterArt().button, TEXT_LIGHT, 0.42f, 3.0f};
}

inline SceneBuilding::PauseMenuLook PauseLook() {
    const Content::VoterArt& art = Content::GetVoterArt();
    return {art.white, art.panel, {art.button, TEXT_LIGHT, 0.4f, 3.0f}, TEXT_DARK, Palette::AUBERGINE, PINK,
            TEAL,      PLUM};
}

} // namespace Game::VoterLayout
