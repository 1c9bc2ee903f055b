#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Ui/UiCanvas.h"

#include <string>

namespace Common {

// Gives a UI canvas the camera of the active object of the given name, at creation; the canvas's earlier
// camera, if any, has its object switched off.
class CanvasCameraResolver : public Engine::Component {
public:
    Engine::Weak<Engine::UiCanvas> canvas;
    std::string cameraName;

protected:
    void OnCreated() override;
};

} // namespace Common
