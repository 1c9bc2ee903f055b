#include "Engine/Platform/SdlPlatform.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Compat.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WindowFocus.h"
#include "Engine/Platform/FrameClock.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/RepaintCheck.h"

#include "SdlPlatformState.h"
#include "SdlRenderer.h"

#if !defined(__EMSCRIPTEN__)
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <span>
#include <system_error>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine {

namespace {

#if defined(__EMSCRIPTEN__)
EM_JS(void, lugaw_offer_download, (const char* path), {
    if (Module.lugawSaved)
        Module.lugawSaved(UTF8ToString(path), true);
});
// Puts the areas (x, y, w, h each) of an RGBA picture of the canvas's size into the canvas's 2D context.
// The picture is read in place from the program's memory.
EM_JS(void, lugaw_show_areas, (const void* pixels, int width, int height, const int* areas, int count), {
    var canvas = Module.canvas;
    var page = Module.lugawPicture;
    if (!page || page.canvas != canvas) {
        page = Module.lugawPicture = {canvas : canvas, context : canvas.getContext('2d', {alpha : false})};
    }
    if (!page.context)
        return;
    if (page.buffer != HEAPU8.buffer || page.pixels != pixels || page.width != width ||
        page.height != height) {
        page.image =
            new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        page.buffer = HEAPU8.buffer;
        page.pixels = pixels;
        page.width = width;
        page.height = height;
    }
    for (var i = 0; i < count; ++i) {
        var at = (areas >> 2) + 4 * i;
        page.context.putImageData(page.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                                  HEAP32[at + 3]);
    }
});
#endif

// A vsync present that returns this soon after the one before, this many frames in a row, did not
// wait for the display: the frames are paced on the clock instead.
constexpr double UNWAITED_PRESENT_SHARE = 0.5;
constexpr int UNWAITED_PRESENTS_TO_GIVE_UP = 30;
constexpr int AUDIO_CHANNELS = 2;
constexpr Uint32 AUDIO_FRAME_BYTES = sizeof(float) * AUDIO_CHANNELS;
// Sound queued ahead of the device: a cushion of one frame when it ran dry, and no more than this
// much behind the picture after a stall.
constexpr Uint32 AUDIO_CUSHION_FRAMES = AudioClip::SAMPLE_RATE / 60;
constexpr Uint32 AUDIO_MAX_QUEUED_FRAMES = AudioClip::SAMPLE_RATE / 10;

#if !defined(__EMSCRIPTEN__)
// What draws behind an OpenGL renderer, from the context SDL just made current: Mesa's rasterisers
// that run on the processor name themselves here.
bool GlDrawsOnTheProcessor() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) {
        return false;
    }
    GetString getString = nullptr;
    std::memcpy(&getString, &address, sizeof getString);
    const GLubyte* name = getString(GL_RENDERER);
    if (!name) {
        return false;
    }
    std::string lower(reinterpret_cast<const char*>(name));
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The renderer for the window. Where the GPU path is only a software OpenGL, SDL's own software
// renderer draws the same sprites with a third of the processor time: it is taken instead, unless the
// environment named a renderer (SDL_RENDER_DRIVER).
// On Linux an OpenGL driver draws on a GPU only through a device node: without one, OpenGL would be
// Mesa's processor rasterizer, and trying it first costs tens of milliseconds and tens of megabytes of
// driver code for a renderer that is then thrown away.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) {
            return false;
        }
    }
    return !std::filesystem::exists("/dev/nvidia0", error);
#else
    return false;
#endif
}

SDL_Renderer* CreateFastestRenderer(SDL_Window* window, bool vsync) {
    const Uint32 wanted = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                          (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!(asked && *asked) && NoGpuDevice()) {
        Log::Info("No GPU device here: SDL's software renderer draws the window");
        if (SDL_Renderer* software =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)) {
            return software;
        }
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, wanted);
    if (renderer && !(asked && *asked)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        const bool gl = info.name && std::strncmp(info.name, "opengl", 6) == 0;
        if (gl && GlDrawsOnTheProcessor()) {
            Log::Info(std::string("OpenGL draws on the processor here: SDL's software renderer draws the "
                                  "window instead of '") +
                      info.name + "'");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    return renderer;
}

#endif

} // namespace

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

SdlPlatform::State::~State() {
    drawer.reset();
#if defined(__EMSCRIPTEN__)
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    SDL_FreeSurface(pagePicture);
#endif
    if (audio) {
        SDL_CloseAudioDevice(audio);
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The last user also closes what SDL opened beside its subsystems (its session-bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

// The frame is drawn at the window's own pixel size (more than its size in window units on a
// high-density display), and that size is the engine's screen: the game fits its cameras into it.
void SdlPlatform::State::SyncScreenSize() {
    int w = 0;
    int h = 0;
#if defined(__EMSCRIPTEN__)
    // The canvas's pixels (its size on the page times the screen's pixel ratio); the picture follows.
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w <= 0 || h <= 0 ||
        ((!pagePicture || pagePicture->w != w || pagePicture->h != h) && !MakePagePicture(w, h))) {
        return;
    }
#else
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return;
    }
#endif
    if (w != pixelWidth || h != pixelHeight) {
        pixelWidth = w;
        pixelHeight = h;
        repaint.RequestRepaint();
    }
    // Before a runtime is made over the platform, it takes the size as it attaches.
    if (Runtime::HasCurrent()) {
        Screen::SetSize(pixelWidth, pixelHeight);
    }
    drawer->SetSize(pixelWidth, pixelHeight);
}

#if defined(__EMSCRIPTEN__)
bool SdlPlatform::State::MakePagePicture(int width, int height) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* drawing = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    if (!drawing) {
        Log::Error(std::string("Could not make the page's picture of ") + std::to_string(width) + " x " +
                   std::to_string(height) + ": " + SDL_GetError());
        SDL_FreeSurface(picture);
        return false;
    }
    // The uploads and labels belong to the renderer they were made for: all are made again.
    drawer.reset();
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(pagePicture);
    pagePicture = picture;
    renderer = drawing;
    drawer = std::make_unique<SdlRenderer>(renderer, width, height, options.fonts);
    pagePixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    repaint.RequestRepaint();
    return true;
}

void SdlPlatform::State::ShowOnPage() {
    SDL_RenderFlush(renderer);
    const int w = pagePicture->w;
    const int h = pagePicture->h;
    const SDL_Rect all{0, 0, w, h};
    const std::span<const SDL_Rect> areas =
        drawer->DrewWhole() ? std::span<const SDL_Rect>(&all, 1) : drawer->ChangedAreas();
    const auto* from = static_cast<const uint8_t*>(pagePicture->pixels);
    for (const SDL_Rect& area : areas) {
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&area, &all, &inside)) {
            continue;
        }
        // ARGB words as the renderer draws them, to the canvas's R, G, B, A bytes, opaque.
        for (int y = inside.y; y < inside.y + inside.h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(y) * pagePicture->pitch);
            uint32_t* to = pagePixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            for (int x = inside.x; x < inside.x + inside.w; ++x) {
                const uint32_t p = row[x];
                to[x] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            }
        }
    }
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    lugaw_show_areas(pagePixels.data(), w, h, reinterpret_cast<const int*>(areas.data()),
                     static_cast<int>(areas.size()));
}
#endif

// Frames start at the refresh rate of the display the window is on.
void SdlPlatform::State::SyncRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    pacer.SetInterval(known ? 1.0 / mode.refresh_rate : DEFAULT_FRAME_INTERVAL);
}

// Waits until the next frame is due: a present that waited for the display already did.
void SdlPlatform::State::Pace(bool presented) {
#if defined(__EMSCRIPTEN__)
    // The browser paces the frames itself; a wait here would only block its page.
    (void)presented;
    return;
#endif
    const double now = Seconds();
    if (presented && vsync) {
        const bool waited =
            !presentedLastFrame || now - lastPresentEnd >= pacer.Interval() * UNWAITED_PRESENT_SHARE;
        unwaitedPresents = waited ? 0 : unwaitedPresents + 1;
        lastPresentEnd = now;
        presentedLastFrame = true;
        if (unwaitedPresents < UNWAITED_PRESENTS_TO_GIVE_UP) {
            pacer.Resync(now);
            return;
        }
        vsync = false;
        Log::Info("The display does not hold presents for vsync: frames are paced on the clock");
    }
    presentedLastFrame = presented;
    lastPresentEnd = now;
    const double wait = pacer.WaitTime(now);
    if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

// A point in window units (top-left origin) as screen pixels (lower-left origin).
Vector2 SdlPlatform::State::WindowToScreen(float x, float y) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const float sx = w > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(h) : 1.0f;
    return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
}

Vector2 SdlPlatform::State::FingerToScreen(const SDL_TouchFingerEvent& e) const {
    // Fingers come in 0..1 of the window.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return WindowToScreen(e.x * static_cast<float>(w), e.y * static_cast<float>(h));
}

void SdlPlatform::State::OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: the audio system did not start (") + SDL_GetError() +
                     "); the game runs silent.");
        return;
    }
    audioStarted = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AUDIO_CHANNELS;
    want.samples = 512;
    // No changes allowed: SDL converts to whatever the device takes.
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!audio) {
        Log::Warning(std::string("No sound: no audio device could be opened (") + SDL_GetError() +
                     "); the game runs silent.");
        return;
    }
    silence.assign(static_cast<size_t>(AUDIO_CUSHION_FRAMES) * AUDIO_FRAME_BYTES, 0);
    SDL_PauseAudioDevice(audio, 0);
}

void SdlPlatform::State::QueueAudio(float seconds) {
    // Mixed even without a device, so that voices run out and clip positions move as they would.
    const int frames = AudioMixer::FramesFor(seconds);
    mix.resize(static_cast<size_t>(frames) * AUDIO_CHANNELS);
    std::fill(mix.begin(), mix.end(), 0.0f);
    AudioMixer::Mix(mix.data(), frames);
    if (!audio || frames <= 0) {
        return;
    }
    const Uint32 queued = SDL_GetQueuedAudioSize(audio);
    if (queued > AUDIO_MAX_QUEUED_FRAMES * AUDIO_FRAME_BYTES) {
        // Late sound is worse than a gap: drop what piled up.
        SDL_ClearQueuedAudio(audio);
    } else if (queued == 0) {
        SDL_QueueAudio(audio, silence.data(), static_cast<Uint32>(silence.size()));
    }
    SDL_QueueAudio(audio, mix.data(), static_cast<Uint32>(frames) * AUDIO_FRAME_BYTES);
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options, std::string& error) {
    auto state = std::make_unique<State>();
    state->options = options;
    // A click that focuses the window is also a press in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Where only the software renderer draws, its picture goes to the window directly instead of
    // through a second, GPU-less OpenGL pass: at full screen that pass cost a fifth of the frame rate.
    // The environment can still ask otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Without a display to name, SDL's probing only prints its own noise before failing. A console
    // without one can still ask for a driver by name (SDL_VIDEODRIVER=kmsdrm).
#if !defined(__EMSCRIPTEN__)
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    state->videoStarted = true;
    // With no display SDL falls back to drivers that draw nowhere; a player would see nothing, so only
    // take one when it was asked for by name (as tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display to open a window on (SDL found only its '" + driver + "' video driver)";
        return nullptr;
    }
    // A first window larger than the display can show is shrunk to fit it, its shape kept: each of its
    // pixels costs memory and drawing time however much of it is off the screen.
    int width = std::max(options.windowWidth, 1);
    int height = std::max(options.windowHeight, 1);
#if !defined(__EMSCRIPTEN__)
    SDL_Rect usable{};
    // Drivers that draw nowhere (tests') have no display to fit.
    const bool drawsNowhere = driver == "offscreen" || driver == "dummy";
    if (!drawsNowhere && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        const double scale =
            std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        const int fittedWidth = std::max(1, static_cast<int>(width * scale));
        const int fittedHeight = std::max(1, static_cast<int>(height * scale));
        Log::Warning("The window is made " + std::to_string(fittedWidth) + "x" +
                     std::to_string(fittedHeight) + " to fit the display (" + std::to_string(usable.w) + "x" +
                     std::to_string(usable.h) + "); " + std::to_string(width) + "x" + std::to_string(height) +
                     " was asked for");
        width = fittedWidth;
        height = fittedHeight;
    }
#endif
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state->window) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
#if defined(__EMSCRIPTEN__)
    // The page draws every frame on the processor, into a picture of its own, and copies only what
    // changed to a 2D canvas. Drawn through WebGL instead, every changed frame was drawn whole, and a
    // browser without a GPU draws WebGL on the processor too, at several times the cost.
    state->SyncScreenSize();
    if (!state->renderer) {
        error = std::string("nothing can draw into the page (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(state->renderer, &info);
    state->keepsPicture = true;
#else
    state->renderer = CreateFastestRenderer(state->window, options.vsync);
    if (!state->renderer) {
        error = std::string("nothing can draw into the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(state->renderer, &info);
    state->drawer = std::make_unique<SdlRenderer>(state->renderer, 1, 1, options.fonts);
    // SDL's software renderer reports the vsync it was asked for but never waits: the pacer does.
    state->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !state->drawer->IsSoftware();
    state->keepsPicture = state->drawer->IsSoftware();
    state->SyncScreenSize();
#endif
    state->SyncRefreshRate();
#if defined(__EMSCRIPTEN__)
    state->audioWanted = options.audio;
#else
    if (options.audio) {
        state->OpenAudio();
    }
#endif
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(std::move(state)));
    platform->rendererName = info.name ? info.name : "";
    return platform;
}

SdlPlatform::SdlPlatform(std::unique_ptr<State> s) : state(std::move(s)) {}

SdlPlatform::~SdlPlatform() = default;

bool SdlPlatform::HasAudio() const {
    return state->audio != 0;
}

void SdlPlatform::SetKeyHandler(KeyAction action, KeyHandler handler, void* context) {
    bindings[static_cast<size_t>(action)] = {handler, handler ? context : nullptr};
}

void SdlPlatform::RunKeyAction(KeyAction action) {
    const KeyBinding& binding = bindings[static_cast<size_t>(action)];
    if (binding.handler) {
        binding.handler(binding.context);
        return;
    }
    switch (action) {
    case KeyAction::Back:
        RequestQuit();
        break;
    case KeyAction::ToggleFullscreen:
        ToggleFullscreen();
        break;
    case KeyAction::Screenshot:
        // Taken when the frame has been drawn, so that it shows this frame.
        screenshotRequested = true;
        break;
    case KeyAction::ToggleMute:
        ToggleMute();
        break;
    }
}

void SdlPlatform::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(state->window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(state->window,
                                full ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) {
        Log::Warning(std::string("Could not change fullscreen: ") + SDL_GetError());
    }
    // The screen's new size is known at once where the display has already made the change.
    state->SyncScreenSize();
}

void SdlPlatform::ToggleMute() {
    AudioMixer::SetMuted(!AudioMixer::IsMuted());
    Log::Info(AudioMixer::IsMuted() ? "Sound muted" : "Sound on");
}

void SdlPlatform::Attached(Runtime&) {
    if (state->pixelWidth > 0 && state->pixelHeight > 0) {
        Screen::SetSize(state->pixelWidth, state->pixelHeight);
    }
}

float SdlPlatform::NextFrameTime() {
#if defined(__EMSCRIPTEN__)
    if (state->audioWanted && state->drawnFrames > 0) {
        state->audioWanted = false;
        state->OpenAudio();
    }
#endif
    return state->clock.Tick(Seconds());
}

void SdlPlatform::Present(Runtime&) {
    state->SyncScreenSize();
    FrameBuilder::Build(state->list);
    // A frame that would show what the window already shows is neither drawn nor presented; the
    // game's own frame (steps, routines, tweens, sound) has run all the same.
    // One that differs in a few places is drawn again only there where the window keeps its picture.
    const RepaintCheck::Change change = state->repaint.Compare(state->list);
    const bool draw = change != RepaintCheck::Change::None || screenshotRequested;
    if (draw) {
        SDL_SetRenderTarget(state->renderer, nullptr);
        if (change == RepaintCheck::Change::Some && state->keepsPicture) {
            state->drawer->DrawChanges(state->list, state->repaint.ChangedCommands());
        } else if (change != RepaintCheck::Change::None || !state->keepsPicture) {
            state->drawer->Draw(state->list);
        }
        if (screenshotRequested) {
            screenshotRequested = false;
            const std::filesystem::path path = NextScreenshotPath();
            if (SaveScreenshot(path)) {
                Log::Info("Screenshot saved to " + path.string());
#if defined(__EMSCRIPTEN__)
                // The page offers the file as a download (and keeps it in the save folder).
                lugaw_offer_download(path.c_str());
#endif
            }
        }
#if defined(__EMSCRIPTEN__)
        state->ShowOnPage();
#else
        SDL_RenderPresent(state->renderer);
#endif
        ++state->drawnFrames;
    }

    state->QueueAudio(Time::DeltaTime());
    state->Pace(draw);
}

uint64_t SdlPlatform::DrawnFrames() const {
    return state->drawnFrames;
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& path) const {
    std::vector<uint32_t> pixels;
    return state->drawer->ReadPixels(pixels) &&
           SavePng(pixels.data(), Screen::Width(), Screen::Height(), path);
}

std::filesystem::path SdlPlatform::NextScreenshotPath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path folder = DataFolders::Persistent();
    std::filesystem::path path = folder / (std::string("screenshot-") + stamp + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        path = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    }
    return path;
}

} // namespace Engine
