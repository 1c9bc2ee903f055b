#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Sprite.h"

#include <cstdint>
#include <string_view>

namespace Game {

class BowlPreparationHandler;

// Shows the bowl held up while it is dragged: its picture a little larger, a shadow on the counter
// under it, and a soft sound as it leaves the counter (only a bowl with something in it says so).
class BowlLift : public Engine::Component {
public:
    static constexpr std::string_view LIFT_SOUND = "BowlLift";
    static constexpr float LIFTED_SCALE = 1.08f;

    // Settings, set by the scene builder.
    Engine::Weak<BowlPreparationHandler> bowl;
    Engine::Weak<Engine::SceneObject> picture;
    Engine::Weak<Engine::SceneObject> shadow;

    bool IsLifted() const { return lifted; }

protected:
    void OnFrame() override;

private:
    bool lifted = false;
};

// Adds the shadow (a child of the bowl, drawn just under its picture) and the lift to the bowl.
BowlLift& AddBowlLift(Engine::Scene& scene, Engine::SceneObject& bowl, Engine::SceneObject& picture,
                      BowlPreparationHandler& handler, Engine::SpriteRef shadowSprite, int32_t shadowOrder);

} // namespace Game
