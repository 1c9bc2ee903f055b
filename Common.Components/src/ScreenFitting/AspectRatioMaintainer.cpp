/*
 * Sets the height of a camera's viewport from the ratio of the screen's shape to the wanted shape,
 * and has the screen filled with black before that camera renders. The fit is worked out on the
 * first frame and again only when Fit is called, while the fill is a render step registered as
 * long as the component is enabled.
 */
#include "Common.Components/ScreenFitting/AspectRatioMaintainer.h"

#include "CommonCore/Assertion.h"
#include "CommonCore/ColorUtils.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/DrawList.h"

namespace Common {

void AspectRatioMaintainer::OnEnabled() {
    Engine::Camera::AddBeforeRenderStep(&AspectRatioMaintainer::BeforeCameraRenders, *this);
}

void AspectRatioMaintainer::OnDisabled() {
    Engine::Camera::RemoveBeforeRenderStep(&AspectRatioMaintainer::BeforeCameraRenders, *this);
}

void AspectRatioMaintainer::OnFirstFrame() {
    Fit();
}

void AspectRatioMaintainer::Fit() {
    Engine::Camera* target = camera.Get();
    if (!Assertion::NotNull(target, this) ||
        !Assertion::IsTrue(targetResolutionWidth > 0 && targetResolutionHeight > 0, this)) {
        return;
    }
    // The casts come before the division, as whole numbers would lose the fraction.
    const float screen =
        static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const float wanted =
        static_cast<float>(targetResolutionWidth) / static_cast<float>(targetResolutionHeight);
    // For a 1920 x 1080 target on a 1440 x 1080 screen, 1.333 / 1.778 gives 0.75: the viewport is
    // 0.75 high and starts at 0.125, leaving equal bars above and below.
    const float a = screen / wanted;
    Engine::Rect viewport = target->viewport;
    viewport.height = a;
    viewport.y = (1.0f - a) * 0.5f;
    target->viewport = viewport;
}

void AspectRatioMaintainer::BeforeCameraRenders(Engine::Component& self, const Engine::Camera& rendering,
                                                Engine::DrawList& list) {
    auto* maintainer = static_cast<AspectRatioMaintainer*>(&self);
    // The step can be called for other cameras too; only the maintained one gets the fill.
    if (maintainer->camera.Get() != &rendering) {
        return;
    }
    Engine::DrawCommand clear;
    clear.kind = Engine::DrawCommand::Kind::FillRect;
    clear.screenRect = {0, 0, static_cast<float>(Engine::Screen::Width()),
                        static_cast<float>(Engine::Screen::Height())};
    clear.color = ColorUtils::BLACK;
    list.commands.push_back(clear);
}

} // namespace Common
