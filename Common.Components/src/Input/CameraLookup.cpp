/*
 * Finds a camera by its object's name through the shared lookup for required components.
 */
#include "Common.Components/Input/CameraLookup.h"

#include "Common.Components/ComponentExtensions.h"

namespace Common {

Engine::Camera* FindCameraByObjectName(std::string_view objectName) {
    return ComponentExtensions::GetRequiredComponent<Engine::Camera>(objectName);
}

} // namespace Common
