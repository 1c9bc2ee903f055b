#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

#include <string>
#include <vector>

namespace Common {

// Destroys scene objects on its first frame unless a boolean game variable is true, at once rather than
// at the end of the frame. It may list its own scene object.
class DestroyByGameVariable : public Engine::Component {
public:
    // Configuration.
    std::string gameVariableId;
    std::vector<Engine::Weak<Engine::SceneObject>> targets;

protected:
    void OnFirstFrame() override;
};

} // namespace Common
