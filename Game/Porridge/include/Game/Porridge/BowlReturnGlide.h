#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Vector3.h"

#include <string_view>

namespace Game {

class BowlPreparationHandler;

// Lets the bowl's picture slide home from where it was let go, instead of jumping there. Only the
// picture moves: the bowl itself (its collider, its place) is back on the counter at once. A bowl that
// still holds something when it is let go was missed, which a soft sound says.
class BowlReturnGlide : public Engine::Component {
public:
    static constexpr std::string_view RETURN_SOUND = "BowlReturn";

    // Settings, set by the scene builder.
    Engine::Weak<BowlPreparationHandler> bowl;
    // The bowl's child that holds its pictures; its local position is the glide's offset.
    Engine::Weak<Engine::SceneObject> picture;
    float glideTime = 0.2f;

    bool IsGliding() const { return remaining > 0.0f; }

protected:
    void OnFrame() override;

private:
    bool wasDragging = false;
    Engine::Vector3 lastDragPosition;
    Engine::Vector3 from;
    float remaining = 0.0f;
};

} // namespace Game
