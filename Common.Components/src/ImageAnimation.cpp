/*
 * Plays a list of sprites in a loop on a UI image. OnCreated shows the first sprite, and OnFrame
 * gathers elapsed time and steps on at the set rate.
 */
#include "Common.Components/ImageAnimation.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Time.h"

namespace Common {

void ImageAnimation::OnCreated() {
    Assertion::NotNull(image, this);
    Assertion::IsTrue(framesPerSecond > 0.0f, this);
    polledTime = 0.0f;
    currentFrameIndex = 0;
    Show(0);
}

void ImageAnimation::OnFrame() {
    // A rate of 0 or less was reported at creation; stepping by it would never end.
    if (!(framesPerSecond > 0.0f) || sprites.empty()) {
        return;
    }
    polledTime += Engine::Time::DeltaTime();
    const float frameTime = 1.0f / framesPerSecond;
    // A slow frame can advance several sprites, and the remainder carries over: at 10 frames per
    // second, 0.25 seconds gives two steps and leaves about 0.05.
    while (polledTime > frameTime) {
        polledTime -= frameTime;
        currentFrameIndex =
            currentFrameIndex + 1 >= static_cast<int32_t>(sprites.size()) ? 0 : currentFrameIndex + 1;
        Show(currentFrameIndex);
    }
}

void ImageAnimation::Show(int32_t index) {
    Engine::UiImage* target = image.Get();
    if (target && index >= 0 && index < static_cast<int32_t>(sprites.size())) {
        target->sprite = sprites[static_cast<size_t>(index)];
    }
}

} // namespace Common
