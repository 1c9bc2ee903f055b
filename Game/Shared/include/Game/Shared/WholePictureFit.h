#pragma once

#include "Common.Components/ScreenFitting/AspectRatioMaintainer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"

namespace Game {

// Keeps the whole of the games' portrait picture on any screen, and fits again when the screen's size
// changes (a window resized, a screenshot of another size). A taller screen gets the maintainer's bars
// above and below; a wider one gets bars at the sides instead of losing the picture's top and bottom,
// because on a desktop a landscape window is the usual case, not a phone's odd shape.
class WholePictureFit : public Engine::Component {
public:
    Engine::Weak<Common::AspectRatioMaintainer> maintainer;

    // Fits now if the screen is not the size last fitted to, or the camera's viewport is not the one
    // fitted then.
    void Refit();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override { Refit(); }

private:
    static void BeforeCameraRenders(Engine::Component& self, const Engine::Camera& rendering,
                                    Engine::DrawList& list);

    int fittedWidth = 0;
    int fittedHeight = 0;
    Engine::Rect fittedViewport;
};

} // namespace Game
