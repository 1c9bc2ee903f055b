#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

#include <string>
#include <vector>

namespace Game {

// Switches scene objects on or off by a boolean game variable on its first frame: the targets are made
// active when the variable equals `active`, inactive otherwise.
class SetActiveByGameVariable : public Engine::Component {
public:
    // Configuration.
    std::string gameVariableId;
    bool active = false;
    std::vector<Engine::Weak<Engine::SceneObject>> targets;

protected:
    void OnFirstFrame() override;
};

} // namespace Game
