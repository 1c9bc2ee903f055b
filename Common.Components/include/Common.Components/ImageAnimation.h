#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/UiImage.h"

#include <cstdint>
#include <vector>

namespace Common {

// Cycles the sprites of a UI image at a fixed rate, forever, in real game time (no time reference).
// A long frame advances several sprites and keeps the remainder, so the average rate holds.
class ImageAnimation : public Engine::Component {
public:
    // Settings, set by the scene builder.
    Engine::Weak<Engine::UiImage> image;
    float framesPerSecond = 15.0f;
    std::vector<Engine::SpriteRef> sprites;

    float PolledTime() const { return polledTime; }
    int32_t CurrentFrameIndex() const { return currentFrameIndex; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Show(int32_t index);

    float polledTime = 0.0f;
    int32_t currentFrameIndex = 0;
};

} // namespace Common
