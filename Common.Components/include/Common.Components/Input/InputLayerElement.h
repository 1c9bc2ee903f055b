#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Render/Camera.h"

#include <string>
#include <vector>

namespace Common {

// One touchable part of an input layer: 3D colliders hit by a ray and 2D colliders hit by a point, both
// seen through a named camera.
class InputLayerElement : public Engine::Component {
public:
    // Rays farther than this miss.
    static constexpr float MAX_RAY_DISTANCE = 1000.0f;

    // Configuration. The camera is looked up by its object's name on first use when none is set.
    Engine::Weak<Engine::Camera> referenceCamera;
    std::string referenceCameraName;
    std::vector<Engine::Weak<Engine::BoxCollider3D>> touchColliders;
    std::vector<Engine::Weak<Engine::BoxCollider2D>> touchColliders2d;

    // touchPos is a screen position in pixels; its z is the depth used when mapping it into the world.
    // Colliders that are gone or not active and enabled are not hit.
    bool RespondsToTouchPosition(Engine::Vector3 touchPos);

    // Replaces touchColliders by a copy of the list, in its order.
    void SetColliders(const std::vector<Engine::Weak<Engine::BoxCollider3D>>& colliderList) {
        touchColliders = colliderList;
    }
};

} // namespace Common
