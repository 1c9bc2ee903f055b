#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiText.h"

namespace Game {

// The parts of a high-score board's row that the board fills in; set by the row's template.
class ScoreRowView : public Engine::Component {
public:
    Engine::Weak<Engine::UiText> rank;
    Engine::Weak<Engine::UiImage> medal;
    Engine::Weak<Engine::UiText> name;
    Engine::Weak<Engine::UiText> points;
    Engine::Weak<Engine::UiText> date;
    // Shown on the row of the play just entered.
    Engine::Weak<Engine::SceneObject> newMark;
};

} // namespace Game
