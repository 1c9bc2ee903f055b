#pragma once

#include "Engine/Core/Keyboard.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Core/WindowFocus.h"
#include "Engine/Platform/Platform.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// A platform without window or sound device: a fixed, settable frame time and pointer events that
// tests and scripts inject. Used by tests and by the app's --headless mode. The runtime made over it logs
// the web addresses it is asked to open instead of starting a browser, until its launcher is set.
class HeadlessPlatform : public Platform {
public:
    static constexpr float DEFAULT_FRAME_TIME = 1.0f / 60.0f;
    static constexpr int DEFAULT_WIDTH = ReferenceLayout::WIDTH;
    static constexpr int DEFAULT_HEIGHT = ReferenceLayout::HEIGHT;

    HeadlessPlatform() = default;

    void SetFrameTime(float seconds) { frameTime = seconds; }
    float FrameTime() const { return frameTime; }
    // The screen of the runtime over this platform: at once when that runtime is current, else from
    // its next frame.
    void SetScreenSize(int width, int height);

    // Queued for the next frame's event step. The click count makes a press or release the second (or
    // later) click of a multiple click.
    void Press(Vector2 screenPosition, int32_t clickCount = 1) {
        queued.push_back({PointerEvent::Kind::Press, screenPosition, clickCount});
    }
    void Move(Vector2 screenPosition) { queued.push_back({PointerEvent::Kind::Move, screenPosition}); }
    void Release(Vector2 screenPosition, int32_t clickCount = 1) {
        queued.push_back({PointerEvent::Kind::Release, screenPosition, clickCount});
    }
    void RequestQuit() { quit = true; }
    // Typed text (UTF-8) and keys, queued for the next frame like the pointer events.
    void TypeText(std::string_view utf8);
    void KeyDown(Key key, bool shift = false) { queuedKeys.push_back(KeyboardEvent::Down(key, shift)); }
    void KeyUp(Key key) { queuedKeys.push_back(KeyboardEvent::Up(key)); }
    // Down and up in the same frame; with shift, as pressed with Shift held.
    void PressKey(Key key, bool shift = false) {
        KeyDown(key, shift);
        KeyUp(key);
    }

    // As a window losing the focus or being minimised.
    void LoseFocus() { WindowFocus::NoteLost(); }

    long FramesPresented() const { return framesPresented; }
    // Each frame's sound is mixed as on a device (the default), or, where nothing listens to it, only
    // played on: sounds start, move on and end at the same frames, but none is summed.
    void SetMixing(bool value) { mixing = value; }
    // Peak of the last frame's mixed sound, 0..1: what a listener would have heard (0 when not mixing).
    float LastPeak() const { return lastPeak; }

    void Attached(Runtime& runtime) override;
    float NextFrameTime() override { return frameTime; }
    bool PollEvents(std::vector<PointerEvent>& events) override;
    void Present(Runtime& runtime) override;

private:
    void ApplyScreenSize();

    Runtime* runtime = nullptr;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool sizeChanged = false;
    float frameTime = DEFAULT_FRAME_TIME;
    std::vector<PointerEvent> queued;
    std::vector<KeyboardEvent> queuedKeys;
    bool quit = false;
    long framesPresented = 0;
    bool mixing = true;
    std::vector<float> mixBuffer;
    float lastPeak = 0.0f;
};

} // namespace Engine
