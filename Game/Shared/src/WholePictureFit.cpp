#include "Game/Shared/WholePictureFit.h"

#include "Engine/Core/Screen.h"

namespace Game {

void WholePictureFit::OnEnabled() {
    // Also just before drawing, so that a picture of a new size is right in the frame it is made.
    Engine::Camera::AddBeforeRenderStep(&WholePictureFit::BeforeCameraRenders, *this);
}

void WholePictureFit::OnDisabled() {
    Engine::Camera::RemoveBeforeRenderStep(&WholePictureFit::BeforeCameraRenders, *this);
}

void WholePictureFit::BeforeCameraRenders(Engine::Component& self, const Engine::Camera& rendering,
                                          Engine::DrawList&) {
    auto* fit = static_cast<WholePictureFit*>(&self);
    const Common::AspectRatioMaintainer* fitting = fit->maintainer.Get();
    if (fitting && fitting->camera.Get() == &rendering) {
        fit->Refit();
    }
}

void WholePictureFit::Refit() {
    Common::AspectRatioMaintainer* fitting = maintainer.Get();
    Engine::Camera* camera = fitting ? fitting->camera.Get() : nullptr;
    // Also when something else fitted the camera since (the maintainer's own fit on its first frame,
    // which may come after a frame was drawn), or the picture would be cut at the top and bottom.
    if (!camera || (Engine::Screen::Width() == fittedWidth && Engine::Screen::Height() == fittedHeight &&
                    camera->viewport == fittedViewport)) {
        return;
    }
    fittedWidth = Engine::Screen::Width();
    fittedHeight = Engine::Screen::Height();
    camera->viewport = {0, 0, 1, 1};
    fitting->Fit();
    const float a = camera->viewport.height;
    if (a > 1.0f) {
        // Wider than the picture: full height, and the picture's width centred between side bars.
        const float width = 1.0f / a;
        camera->viewport = {(1.0f - width) * 0.5f, 0, width, 1};
    }
    fittedViewport = camera->viewport;
}

} // namespace Game
