#include "Engine/Platform/HeadlessPlatform.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void HeadlessPlatform::Attached(Runtime& r) {
    runtime = &r;
    ApplyScreenSize();
    // Nobody watches a headless run: a browser started from it would only get in someone's way.
    Browser::SetLauncher(&Browser::LogInstead);
}

void HeadlessPlatform::SetScreenSize(int w, int h) {
    width = w;
    height = h;
    sizeChanged = true;
    if (runtime && Runtime::HasCurrent() && &Runtime::Current() == runtime) {
        ApplyScreenSize();
    }
}

void HeadlessPlatform::ApplyScreenSize() {
    Screen::SetSize(width, height);
    sizeChanged = false;
}

void HeadlessPlatform::TypeText(std::string_view utf8) {
    while (!utf8.empty()) {
        KeyboardEvent event = KeyboardEvent::Typed(utf8);
        // A first character that is not whole UTF-8 still moves on, so the field sees the bad byte.
        const size_t taken = event.textLength > 0 ? event.textLength : 1;
        if (event.textLength == 0) {
            event = KeyboardEvent::Typed(utf8.substr(0, 1));
        }
        queuedKeys.push_back(event);
        utf8.remove_prefix(taken);
    }
}

bool HeadlessPlatform::PollEvents(std::vector<PointerEvent>& events) {
    if (sizeChanged) {
        ApplyScreenSize();
    }
    events.insert(events.end(), queued.begin(), queued.end());
    queued.clear();
    for (const KeyboardEvent& key : queuedKeys) {
        Keyboard::Apply(key);
    }
    queuedKeys.clear();
    return !quit;
}

void HeadlessPlatform::Present(Runtime&) {
    ++framesPresented;
    // Sound is mixed as on a real device, into a buffer nobody hears.
    int frames = AudioMixer::FramesFor(frameTime);
    mixBuffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
    AudioMixer::Mix(mixBuffer.data(), frames);
    lastPeak = 0.0f;
    for (float s : mixBuffer) {
        lastPeak = std::max(lastPeak, std::fabs(s));
    }
}

} // namespace Engine
