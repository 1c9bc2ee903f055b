#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Camera.h"

#include <string>

namespace Common {

// The pointer's position in the world as a named camera sees it.
class CameraPointerInput : public Engine::Component {
public:
    // Configuration: the name of the camera's scene object; cleared once the camera is found.
    std::string referenceCameraName = "Gui1Camera";

    // x and y of the pointer in the world, z = 0. Throws CantBeNullException ("referenceCamera can't be
    // null") when the camera was not found.
    Engine::Vector3 PointerWorldPosition() const;

protected:
    void OnCreated() override;

private:
    Engine::Weak<Engine::Camera> referenceCamera;
};

} // namespace Common
