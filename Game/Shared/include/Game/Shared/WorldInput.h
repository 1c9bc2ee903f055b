#pragma once

#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputLayerElement.h"
#include "Common.Components/Input/InputLayerManager.h"
#include "CommonCore/Delegate.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Physics/BoxCollider2D.h"

#include <string_view>

namespace Game {

// The game's world input (what the game camera sees and the player taps) as the input layer
// "GameLayer". A press reaches the world only while that layer is active and no active layer above it
// (the HUD, a menu) takes the position. Lives on the layer's object, beside the input processor that
// follows the layer: while the layer is off, the processor's input-removed routine runs the game's
// own clean-up (a dragged bowl goes back) every frame.
class WorldInput : public Engine::Component {
public:
    static constexpr std::string_view LAYER_NAME = "GameLayer";

    // Set by the scene builder.
    Engine::Weak<Common::InputLayer> layer;
    Engine::Weak<Common::InputLayerElement> element;
    Engine::Weak<Common::InputLayerManager> layerManager;
    Common::Delegate<void()> onInputRemoved;

    // Whether a press at the screen position belongs to the world. True where the scene has no game
    // layer, so that the games' parts work on their own.
    static bool TakesTouch(Engine::Vector2 screenPosition);
    // Adds a collider made after the scene was built (a pooled voter) to the layer's element.
    static void AddTouchCollider(Engine::BoxCollider2D& collider);

protected:
    void OnCreated() override;
    void OnDestroying() override;

private:
    void InputRemoved();

    // The current runtime's enabled one.
    static Engine::Weak<WorldInput>& Current();
};

} // namespace Game
