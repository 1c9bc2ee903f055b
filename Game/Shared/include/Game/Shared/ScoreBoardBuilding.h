#pragma once

// Builds high-score boards and the end screens' name entry into scenes made in code.

#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Game/Shared/Palette.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/ScoreBoard.h"
#include "Game/Shared/ScoreSubmitter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Game::ScoreBoardBuilding {

inline constexpr float ROW_HEIGHT = 30.0f;
// Narrower than the end screens' and the chooser's panels' faces, so that the rows and the date column
// keep inside the panels' frames.
inline constexpr float BOARD_WIDTH = 410.0f;

// The row template of every board: a striped background, place, medal, name, points, date and a mark for
// the play just entered.
const Engine::ObjectTemplate& RowTemplate();
// The boards' data assets: stripe and highlight colours, and the medals.
std::shared_ptr<Common::ColorDictionary> Colors();
std::shared_ptr<Common::SpriteDictionary> Medals();

struct BoardLook {
    Engine::Color textColor = Palette::INK;
    Engine::Color headingColor = Palette::INK;
};

// A board of `game` named `name` under `parent`, its top edge centred at `top`: a heading line, the rows
// (from a pool of the scene) and a status line. The board's own object holds the ScoreBoard.
ScoreBoard& AddBoard(Engine::Scene& scene, Engine::SceneObject& parent, std::string name, Engine::Vector2 top,
                     std::string game, const BoardLook& look = {});

// The end screen's name entry at `position`: "NameField" (a text field) and "SaveScoreButton", entering
// plays of `game` on the board.
ScoreSubmitter& AddNameEntry(Engine::Scene& scene, Engine::SceneObject& parent, Engine::Vector2 position,
                             ScoreBoard& board, std::string game, std::function<int32_t()> score,
                             const SceneBuilding::ButtonStyle& buttonStyle, Engine::Color buttonTint,
                             const BoardLook& look = {});

} // namespace Game::ScoreBoardBuilding
