#include "Engine/Platform/HeadlessPlatform.h"

#include "Engine/Core/Screen.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform() {
    Screen::SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void HeadlessPlatform::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}

bool HeadlessPlatform::PollEvents(std::vector<PointerEvent>& events) {
    events.insert(events.end(), queued.begin(), queued.end());
    queued.clear();
    return !quit;
}

void HeadlessPlatform::Present(Runtime&) {
    ++framesPresented;
}

} // namespace Engine
