/*
 * Describes the first-play hint as four steps, each a few pictures with a caption, and passes them
 * with the game's colours to the shared hint builder, which puts them on the title screen.
 */
#include "Game/Porridge/PorridgeHint.h"

#include "Game/Content/PorridgeArt.h"
#include "Game/Shared/FirstPlayHintBuilding.h"
#include "Game/Shared/Palette.h"

namespace Game {

void BuildPorridgeHint(Engine::Scene& scene, Engine::SceneObject& titleScreen) {
    const auto& art = Content::GetPorridgeArt();
    // Indices of PorridgeArt::INGREDIENT_NAMES.
    constexpr size_t BOWL = 0, LUGAW = 1, EGG = 2, KALAMANSI = 5;
    using SceneBuilding::HintPicture;
    // Each picture is a sprite, an offset and a size. In the last step the bowl and the lugaw
    // share the offset (28, -26) and the size 56 by 41, so the two layers meet as one filled bowl.
    const std::vector<SceneBuilding::HintStep> steps{
        {{{art.sourceTiles[BOWL], {0, 0}, {96, 96}}}, "Tap the bowls:\na bowl on the counter"},
        {{{art.sourceTiles[LUGAW], {0, 0}, {96, 96}}}, "Tap the lugaw\nto fill the bowl"},
        {{{art.sourceTiles[EGG], {-18, 12}, {70, 70}}, {art.sourceTiles[KALAMANSI], {18, -14}, {70, 70}}},
         "Add the toppings\nthe order shows"},
        {{{art.customers[0].body, {-18, 0}, {66, 98}},
          {art.customers[0].happyFace, {-18, 28}, {40, 40}},
          {art.bowlLayers[BOWL], {28, -26}, {56, 41}},
          {art.bowlLayers[LUGAW], {28, -26}, {56, 41}}},
         "Drag the bowl\nto the customer"},
    };
    SceneBuilding::BuildFirstPlayHint(
        scene, titleScreen, "Porridge", "How to play", steps,
        {art.white, art.panel, Palette::INK, Palette::WithAlpha(Palette::UMBER, 0.55f), Palette::RUST});
}

} // namespace Game
