#include "Game/Porridge/PorridgeHint.h"

#include "Game/Content/PorridgeArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Shared/FirstPlayHintBuilding.h"

namespace Game {

void BuildPorridgeHint(Engine::Scene& scene, Engine::SceneObject& titleScreen) {
    const auto& art = Content::GetPorridgeArt();
    // Indices of PorridgeArt::INGREDIENT_NAMES.
    constexpr size_t BOWL = 0, LUGAW = 1, EGG = 2, KALAMANSI = 5;
    using SceneBuilding::HintPicture;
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
    SceneBuilding::BuildFirstPlayHint(scene, titleScreen, "Porridge", "How to play", steps,
                                      {art.white,
                                       art.panel,
                                       {0.24f, 0.14f, 0.08f, 1},
                                       {0.1f, 0.05f, 0.02f, 0.55f},
                                       {0.85f, 0.35f, 0.15f, 1},
                                       Content::GetUiSounds().click});
}

} // namespace Game
