#pragma once

#include "Engine/Core/Component.h"

#include <string>

namespace Common {

// Holds the name of a shader for whoever sets up this object's materials.
class MeshShaderSetter : public Engine::Component {
public:
    std::string shaderToSet;

    const std::string& GetShaderToSet() const { return shaderToSet; }
};

} // namespace Common
