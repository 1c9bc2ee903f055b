#include "Game/Content/ArtScale.h"

#include "ArtScaleOverride.h"

#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Game::Content {

namespace {
constexpr float MIN_SCALE = 1.0f;
constexpr float MAX_SCALE = 4.0f;
constexpr float STEPS = 8.0f;
constexpr float LAYOUT_WIDTH = Engine::ReferenceLayout::SIZE.x;
constexpr float LAYOUT_HEIGHT = Engine::ReferenceLayout::SIZE.y;

// The scale is the runtime's: its program chooses it from its window.
struct Scale : Engine::SubsystemState {
    float value = MIN_SCALE;
};

// Set by ArtScaleOverride on a thread that draws for another; 0 for none.
thread_local float threadScale = 0.0f;
} // namespace

ArtScaleOverride::ArtScaleOverride(float scale) : outer(threadScale) {
    threadScale = scale;
}

ArtScaleOverride::~ArtScaleOverride() {
    threadScale = outer;
}

void SetArtScale(float scale) {
    Engine::Runtime::ExtensionOf<Scale>().value =
        std::isfinite(scale) ? std::clamp(scale, MIN_SCALE, MAX_SCALE) : MIN_SCALE;
}

float ArtScale() {
    if (threadScale > 0.0f) {
        return threadScale;
    }
    const Scale* scale = Engine::Runtime::ExtensionIfMade<Scale>();
    return scale ? scale->value : MIN_SCALE;
}

float ArtScaleForScreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        return MIN_SCALE;
    }
    const float shown =
        std::min(static_cast<float>(width) / LAYOUT_WIDTH, static_cast<float>(height) / LAYOUT_HEIGHT);
    // Rounded up, so that pictures are made at least as large as they are drawn.
    return std::clamp(std::ceil(shown * STEPS - 1e-3f) / STEPS, MIN_SCALE, MAX_SCALE);
}

} // namespace Game::Content
