/*
 * Stands in for a window and a sound device: events come from a queue held in memory, and
 * presenting a frame counts it and measures how loud its sound was.
 */
#include "Engine/Platform/HeadlessPlatform.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

HeadlessPlatform::HeadlessPlatform() {
    Screen::SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void HeadlessPlatform::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}

bool HeadlessPlatform::PollEvents(std::vector<PointerEvent>& events) {
    // Appended, so events already in the caller's list stay in front.
    events.insert(events.end(), queued.begin(), queued.end());
    queued.clear();
    return !quit;
}

void HeadlessPlatform::Present(Runtime&) {
    ++framesPresented;
    // Sound is mixed as on a real device, into a buffer nobody hears.
    int frames = AudioMixer::FramesFor(frameTime);
    mixBuffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
    AudioMixer::Mix(mixBuffer.data(), frames);
    // Restarted for each frame; a frame that mixes no samples reports zero.
    lastPeak = 0.0f;
    for (float s : mixBuffer) {
        lastPeak = std::max(lastPeak, std::fabs(s));
    }
}

} // namespace Engine
