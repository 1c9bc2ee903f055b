#pragma once

#include "Engine/Render/Camera.h"

#include <string_view>

namespace Common {

// The camera of the active scene object of that name. A missing object is reported with its name, an
// object without camera with "AssertionError"; both give nullptr.
Engine::Camera* FindCameraByObjectName(std::string_view objectName);

} // namespace Common
