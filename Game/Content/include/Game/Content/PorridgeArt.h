#pragma once

#include "Engine/Render/Sprite.h"
#include "Game/Content/PanelFace.h"

#include <array>

namespace Game::Content {

// The porridge game's pictures, drawn by our own code at start-up. World scale: 100 pixels per unit;
// the camera shows 5.4 x 9.6 units (540 x 960 pixels).
struct PorridgeArt {
    // The picture names of the ingredients, in the order of Ingredient::ALL and spelled as its ids;
    // kept here so that content does not depend on the game it is drawn for.
    static constexpr std::array<const char*, 7> INGREDIENT_NAMES = {
        "PaperBowl", "Lugaw", "Egg", "ChiliOil", "Garlic", "Kalamansi", "Meat"};

    Engine::SpriteRef background; // 540 x 960, the whole screen behind everything
    Engine::SpriteRef counter;    // 540 x ~120, the counter top the bowl stands on
    // The stall's two posts, cut from the background (its pixels, x from the left edge, y from the top):
    // drawn again over the customers, who walk in behind them.
    std::array<Engine::SpriteRef, 2> stallPosts;
    static constexpr float POST_TOP = 130.0f;
    static constexpr float POST_BOTTOM = 560.0f;
    static constexpr float POST_WIDTH = 32.0f;
    Engine::SpriteRef customerGlow; // ~200 x 250, a soft warm halo behind a customer who would take the bowl
    Engine::SpriteRef countdownPlate; // ~200 x 200, the round plate the start countdown stands on
    Engine::SpriteRef bowlShadow;     // ~130 x 44, the soft dark oval under a bowl held up
    Engine::SpriteRef wrongMark;      // ~110 x 110, a red cross on a light disc: a bowl that was wrong
    // Layers of the bowl picture, in the order of Ingredient::ALL (paper bowl, lugaw, egg, chili oil,
    // garlic, kalamansi, meat); all the same size (~120 x 90) and pivot, drawn one over the other.
    std::array<Engine::SpriteRef, 7> bowlLayers;
    // The tile the player taps for each ingredient (~100 x 100), in the order of Ingredient::ALL.
    std::array<Engine::SpriteRef, 7> sourceTiles;
    // Stock pictures for sources that swap sprites: [ingredient][level 0..3], level 0 = empty.
    std::array<std::array<Engine::SpriteRef, 4>, 7> sourceLevels;
    Engine::SpriteRef stockPip;    // a small gold dot (~18 x 18): level pips, the serving burst's sparks
    Engine::SpriteRef refillBadge; // the refill button's picture (~80 x 36)
    Engine::SpriteRef trashBin;    // ~90 x 110
    Engine::SpriteRef orderBubble; // a speech bubble (~180 x 150) that holds a small bowl picture
    struct CustomerLook {
        Engine::SpriteRef body;      // ~150 x 220, pivot at the bottom centre
        Engine::SpriteRef happyFace; // ~90 x 90, drawn over the body's head
        Engine::SpriteRef sadFace;
    };
    std::array<CustomerLook, 3> customers;
    Engine::SpriteRef panel; // a rounded panel for title and end screens (~440 x 520)
    // The cream face inside the panel's frame line (30 to 410 across, 28 to 484 down, of 440 x 520).
    static constexpr PanelFace PANEL_FACE{30.0f / 440.0f, 28.0f / 520.0f, 410.0f / 440.0f, 484.0f / 520.0f};
    Engine::SpriteRef button; // a rounded button (~260 x 90)
    Engine::SpriteRef logo;   // the title picture (~400 x 200): a steaming bowl
    // The panel and the title picture as the chooser's card shows them, at these shares of their size.
    static constexpr float CARD_PANEL_SIZE = 0.45f;
    static constexpr float CARD_LOGO_SIZE = 0.375f;
    Engine::SpriteRef cardPanel;
    Engine::SpriteRef cardLogo;
    Engine::SpriteRef white; // 4 x 4 white, for plain tinted rectangles
};

// Made on first use, kept for the run.
const PorridgeArt& GetPorridgeArt();

} // namespace Game::Content
