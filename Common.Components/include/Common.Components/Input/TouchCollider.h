#pragma once

#include "Common.Components/Command.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/BoxCollider3D.h"

#include <memory>
#include <vector>

namespace Common {

// Runs its commands, in the order they were added, when "Fire1" is released over the box collider of
// its scene object, seen through the main camera.
class TouchCollider : public Engine::Component {
public:
    static constexpr float MAX_RAY_DISTANCE = 1000.0f;

    void AddCommand(std::shared_ptr<Command> command);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Engine::Weak<Engine::BoxCollider3D> boxCollider;
    std::vector<std::shared_ptr<Command>> commandList;
};

} // namespace Common
