#pragma once

#include "Engine/Platform/Platform.h"
#include "Engine/Render/FontFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// The desktop platform: a resizable portrait window whose pixels are the engine's screen (the game fits
// its cameras into whatever shape it has), the mouse and touch fingers as the pointer, real frame time
// and sound through the audio device.
//
// Keys: Esc (or a phone's back key) goes back, which quits; F11 toggles fullscreen; F12 saves a PNG
// screenshot into the persistent data folder; M toggles mute. While a text field takes typing (see
// Keyboard::TextInputWanted) Esc, F11 and M are left to it. Every key and all typed text also reach the
// engine's Keyboard. While the window is minimised the game waits inside PollEvents: no frames run and
// no frame time passes.
//
// Frames start at the display's refresh rate: a present that waits for vsync paces them where the
// display offers it, a deadline on the clock does elsewhere. A frame whose draw list shows the same
// picture as the last one drawn is not drawn or presented (a still screen costs next to nothing),
// unless the window was uncovered, resized or lost its pictures; the game's frame runs either way.
class SdlPlatform : public Platform {
public:
    struct Options {
        // The window's first size, in window units (the display may scale them).
        int windowWidth = 540;
        int windowHeight = 960;
        std::string title = "Lugaw";
        bool audio = true;
        bool vsync = true;
        FontFiles fonts = FontFiles::Default();
    };

    enum class KeyAction : uint8_t { Back, ToggleFullscreen, Screenshot, ToggleMute };
    using KeyHandler = void (*)(void* context);

    // Opens the window, or returns nullptr with a message when there is no display to open it on.
    static std::unique_ptr<SdlPlatform> Create(const Options& options, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Replaces what a key does; a null handler restores the built-in action.
    void SetKeyHandler(KeyAction action, KeyHandler handler, void* context);
    // The built-in actions, also reachable without a key.
    void RequestQuit() { quitRequested = true; }
    void ToggleFullscreen();
    void ToggleMute();
    // Saves the frame drawn so far at the screen's size (a frame being presented: what F12 asks for is
    // taken just before the picture goes to the window). False, with an error logged, on failure.
    bool SaveScreenshot(const std::filesystem::path& path) const;
    // A new file name in the persistent data folder, from the date and time.
    static std::filesystem::path NextScreenshotPath();

    bool IsMinimised() const { return minimised; }
    bool HasAudio() const;
    // Which SDL renderer draws ("software", "opengl", ...).
    const std::string& RendererName() const { return rendererName; }
    // Frames drawn and presented so far: a frame that would show the same picture again is not.
    uint64_t DrawnFrames() const;

    void Attached(Runtime& runtime) override;
    float NextFrameTime() override;
    bool PollEvents(std::vector<PointerEvent>& events) override;
    void Present(Runtime& runtime) override;

private:
    struct State;
    struct Events;
    struct KeyBinding {
        KeyHandler handler = nullptr;
        void* context = nullptr;
    };

    explicit SdlPlatform(std::unique_ptr<State> state);
    void RunKeyAction(KeyAction action);
    void ReleasePointer(std::vector<PointerEvent>& events);

    std::unique_ptr<State> state;
    KeyBinding bindings[4];
    std::string rendererName;
    bool quitRequested = false;
    bool minimised = false;
    bool screenshotRequested = false;
};

} // namespace Engine
