#pragma once

#include "Engine/Render/Sprite.h"
#include "Game/Content/PanelFace.h"

#include <array>
#include <cstddef>

namespace Game::Content {

// The voter game's pictures, drawn by our own code at start-up. World scale: 100 pixels per unit;
// the camera shows 5.4 x 9.6 units (540 x 960 pixels).
struct VoterArt {
    // Looks a voter can wear, and the distinct poses of each clip (played 0, 1, 2, 1, back to 0).
    static constexpr size_t LOOKS = 3;
    static constexpr size_t POSES = 3;
    static constexpr size_t TYPES = 4; // in the order of VoterType::ALL: pink, gray, yellow, troll
    static constexpr int VOTER_WIDTH = 90;
    static constexpr int VOTER_HEIGHT = 110;
    static constexpr const char* LOOK_NAMES[LOOKS] = {"Bob", "Bun", "Cap"};
    static constexpr const char* TYPE_NAMES[TYPES] = {"Pink", "Gray", "Yellow", "Troll"};

    // [look][type][pose], each VOTER_WIDTH x VOTER_HEIGHT with its pivot at the centre. The poses of
    // one clip share the sprite name "<look>.<type>" ("Cap.Yellow"), so that a script or a dump can
    // tell a voter's look and type whichever pose it is in.
    std::array<std::array<std::array<Engine::SpriteRef, POSES>, TYPES>, LOOKS> voters;

    Engine::SpriteRef background; // 540 x 960: a festive town square
    Engine::SpriteRef panel;      // ~460 x 580, a rounded card for the title and end screens
    // The card's face inside its outline (12 to 448 across, 8 to 560 down, of 460 x 580).
    static constexpr PanelFace PANEL_FACE{12.0f / 460.0f, 8.0f / 580.0f, 448.0f / 460.0f, 560.0f / 580.0f};
    Engine::SpriteRef button;         // ~280 x 90, light so that a tint colours it
    Engine::SpriteRef megaphone;      // ~220 x 160, the title's picture
    Engine::SpriteRef heart;          // 32 x 32, white: the conversion burst's particle, tinted
    Engine::SpriteRef spark;          // 16 x 16, a soft white dot
    Engine::SpriteRef countdownPlate; // 200 x 200, the round plate the start countdown stands on
    // The title's cheering voter: a pink voter's poses 0, 1, 2, 1, for the image animation, drawn at
    // CHEER_SIZE times a voter's size (so as sharp as the rest where the title shows it that large).
    static constexpr float CHEER_SIZE = 1.5f;
    std::array<Engine::SpriteRef, 4> cheerFrames;
    Engine::SpriteRef white; // 4 x 4 white, for plain tinted rectangles
};

// Made on first use, kept for the run.
const VoterArt& GetVoterArt();

} // namespace Game::Content
