/*
 * On creation, gives a canvas the camera found by name and switches off the one it had.
 */
#include "Common.Components/ScreenFitting/CanvasCameraResolver.h"

#include "Common.Components/ComponentExtensions.h"
#include "CommonCore/Assertion.h"
#include "Engine/Render/Camera.h"

namespace Common {

void CanvasCameraResolver::OnCreated() {
    Engine::UiCanvas* target = canvas.Get();
    // Both checks run before the return, so two missing settings are both reported.
    const bool hasCanvas = Assertion::NotNull(target, this);
    const bool hasName = Assertion::NotEmpty(cameraName, this);
    if (!hasCanvas || !hasName) {
        return;
    }
    Engine::Camera* found = ComponentExtensions::GetRequiredComponent<Engine::Camera>(cameraName);
    if (!found) {
        return; // the canvas keeps its camera
    }
    // Done only once the replacement is found, so a failed lookup leaves the old camera active.
    if (Engine::Camera* current = target->camera.Get()) {
        current->Owner().SetActive(false);
    }
    target->camera = found;
}

} // namespace Common
