#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"

#include <cstdint>

namespace Common {

// Fits a camera's viewport so that the whole width of a target aspect ratio shows: bars above and below
// on a taller screen, the top and bottom cut off on a wider one. The screen outside the viewport is
// cleared to black just before the camera draws.
class AspectRatioMaintainer : public Engine::Component {
public:
    int32_t targetResolutionWidth = 9;
    int32_t targetResolutionHeight = 16;
    Engine::Weak<Engine::Camera> camera;

    // What the first frame does, for a screen whose size has changed since.
    void Fit();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;

private:
    static void BeforeCameraRenders(Engine::Component& self, const Engine::Camera& rendering,
                                    Engine::DrawList& list);
};

} // namespace Common
