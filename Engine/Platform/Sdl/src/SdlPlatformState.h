#pragma once

#include "Engine/Core/Compat.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Platform/FrameClock.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/SdlPlatform.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/RepaintCheck.h"

#include "SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Frames are paced at the display's refresh rate; this one when the display does not say.
inline constexpr double DEFAULT_FRAME_INTERVAL = 1.0 / 60.0;

// Seconds on SDL's performance counter.
double Seconds();

// The window, its renderer and sound device, and what the platform keeps between frames.
struct SdlPlatform::State {
    // The window's size in pixels: the engine's screen.
    int pixelWidth = 0;
    int pixelHeight = 0;
    enum class PointerOwner : uint8_t { None, Mouse, Finger };

    Options options;
    bool videoStarted = false;
    bool audioStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    DrawList list;
    RepaintCheck repaint;
    FrameClock clock;
    FramePacer pacer{DEFAULT_FRAME_INTERVAL};
    // The present waits for the display.
    bool vsync = false;
    // What was drawn stays in the window's picture after the present (SDL's software renderer draws into
    // the window's own pixels), so a frame can be drawn again only where it changed. A GPU's picture
    // after a present is undefined.
    bool keepsPicture = false;
    double lastPresentEnd = 0.0;
    int unwaitedPresents = 0;
    bool presentedLastFrame = false;
    uint64_t drawnFrames = 0;
#if defined(__EMSCRIPTEN__)
    // The page: SDL's software renderer draws into this picture of the canvas's pixel size, and only
    // what a frame changed is copied to the canvas (RGBA, as the canvas takes it).
    SDL_Surface* pagePicture = nullptr;
    std::vector<uint32_t> pagePixels;
    // The sound is opened once the first frame is shown: making the page's audio context takes tens of
    // milliseconds, and nothing plays before the player's first tap anyway.
    bool audioWanted = false;
#endif

    SDL_AudioDeviceID audio = 0;
    std::vector<float> mix;
    std::vector<uint8_t> silence;

    PointerOwner owner = PointerOwner::None;
    SDL_FingerID finger = 0;
    Vector2 lastPointer;

    ~State();

    // The frame is drawn at the window's own pixel size (more than its size in window units on a
    // high-density display), and that size is the engine's screen: the game fits its cameras into it.
    void SyncScreenSize();
    // Frames start at the refresh rate of the display the window is on.
    void SyncRefreshRate();
    // Waits until the next frame is due: a present that waited for the display already did.
    void Pace(bool presented);
    // A point in window units (top-left origin) as screen pixels (lower-left origin).
    Vector2 WindowToScreen(float x, float y) const;
    Vector2 FingerToScreen(const SDL_TouchFingerEvent& e) const;
#if defined(__EMSCRIPTEN__)
    // (Re)makes the page's picture, renderer and drawer at this size; false, with SDL's error, when it
    // cannot.
    bool MakePagePicture(int width, int height);
    // Copies what the frame just drawn changed to the page's canvas.
    void ShowOnPage();
#endif
    void OpenAudio();
    void QueueAudio(float seconds);
};

} // namespace Engine
