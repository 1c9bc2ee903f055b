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

namespace {

// The length of the UTF-8 character at the start of text (its lead byte and continuation bytes), or
// 0 for a byte that starts none.
size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

void HeadlessPlatform::TypeText(std::string_view utf8) {
    // Events of whole characters, as a keyboard's text input gives them; a byte that starts no
    // character goes in an event of its own, so the field sees it and the characters around it whole.
    size_t start = 0;
    size_t at = 0;
    const auto flush = [&] {
        if (at > start) {
            queuedKeys.push_back(KeyboardEvent::Typed(utf8.substr(start, at - start)));
        }
        start = at;
    };
    while (at < utf8.size()) {
        const size_t length = SequenceLength(utf8.substr(at));
        if (length == 0) {
            flush();
            queuedKeys.push_back(KeyboardEvent::Typed(utf8.substr(at, 1)));
            start = ++at;
            continue;
        }
        if (at + length - start > KeyboardEvent::MAX_TEXT) {
            flush();
        }
        at += length;
    }
    flush();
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
    int frames = AudioMixer::FramesFor(frameTime);
    lastPeak = 0.0f;
    if (!mixing) {
        AudioMixer::Advance(frames);
        return;
    }
    // Sound is mixed as on a real device, into a buffer nobody hears.
    mixBuffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
    AudioMixer::Mix(mixBuffer.data(), frames);
    for (float s : mixBuffer) {
        lastPeak = std::max(lastPeak, std::fabs(s));
    }
}

} // namespace Engine
