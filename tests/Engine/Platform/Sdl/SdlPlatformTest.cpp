/*
 * Drives a platform built on SDL's dummy video driver by queuing hand-made SDL events, then checks
 * what the engine sees of them. The fixture owns the platform and a Runtime built on it. Its
 * helpers fill SDL events, and Poll drains the queue through PollEvents and hands back the pointer
 * events, while keyboard, focus and mute state are read from the engine's static classes. Tests
 * about drawing and screenshots step a Runtime of their own on the same platform. The audio tests
 * do without the fixture, because the audio driver has to be chosen through the environment before
 * the platform is created.
 */
#include "LogCapture.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WindowFocus.h"
#include "Engine/Platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace {

using Engine::PointerEvent;
using Engine::SdlPlatform;
using Engine::Vector2;
using Engine::WindowFocus;
using Kind = PointerEvent::Kind;

// A real window on SDL's dummy video driver: no display needed, events pushed into SDL's own queue.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video system starts, so it has to be set before Create.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SdlPlatform::Options options;
        // A landscape window: its pixels are the screen, whatever its shape.
        options.windowWidth = 1080;
        options.windowHeight = 960;
        options.audio = false;
        std::string error;
        platform = SdlPlatform::Create(options, error);
        ASSERT_TRUE(platform) << error;
        // The input, keyboard and focus that the platform's events reach are an engine's.
        engine = std::make_unique<Engine::Runtime>(*platform);
        // Whatever creating the window queued is thrown away, so the tests can compare exact event
        // counts.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // The runtime holds a reference to the platform and has to go first; the platform follows when
    // the fixture itself is destroyed.
    void TearDown() override { engine.reset(); }

    // SDL_PushEvent gives 1 when the event was queued, 0 when it was filtered out and a negative
    // number on failure. A failed ASSERT returns from this helper alone, so the calling test
    // carries on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes SDL's window pixels, with y counted down from the top; the engine's positions count y
    // up from the bottom. Passing SDL_TOUCH_MOUSEID as the mouse marks an event that SDL derived
    // from a touch.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }

    // Handles whatever is queued in one go. PollEvents returns false once the game should quit; a
    // caller that doesn't care leaves the pointer null.
    std::vector<PointerEvent> Poll(bool* running = nullptr) {
        std::vector<PointerEvent> events;
        bool stillRunning = platform->PollEvents(events);
        if (running) {
            *running = stillRunning;
        }
        return events;
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Engine::Runtime> engine;
};

void ExpectEvent(const PointerEvent& e, Kind kind, Vector2 at) {
    EXPECT_EQ(e.kind, kind);
    EXPECT_FLOAT_EQ(e.screenPosition.x, at.x);
    EXPECT_FLOAT_EQ(e.screenPosition.y, at.y);
}

TEST_F(SdlPlatformTest, TheMouseAndOneFingerAreThePointerInTheWindowsOwnPixels) {
    EXPECT_EQ(Engine::Screen::Width(), 1080);
    EXPECT_EQ(Engine::Screen::Height(), 960);
    // The window is 960 high and y is turned over: 0 becomes 960, 240 becomes 720 and 960 becomes
    // 0, while x stays as it is.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 0);
    Mouse(SDL_MOUSEMOTION, 540, 240);
    Mouse(SDL_MOUSEBUTTONUP, 810, 960);
    auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[0], Kind::Press, {270, 960});
    ExpectEvent(events[1], Kind::Move, {540, 720});
    ExpectEvent(events[2], Kind::Release, {810, 0});

    // Half of 1080 by 960 is (540, 480). The later move to 0.75 is 720 pixels down, which is 240
    // up from the bottom. Of the seven events, the three from finger 7 come through.
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID); // the same touch, as a mouse: left out
    Finger(SDL_FINGERDOWN, 8, 0.25f, 0.25f);                 // a second finger: not the pointer
    Finger(SDL_FINGERMOTION, 8, 0.3f, 0.3f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300); // the mouse waits until the finger lifts
    Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    events = Poll();
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[0], Kind::Press, {540, 480});
    ExpectEvent(events[1], Kind::Move, {540, 240});
    ExpectEvent(events[2], Kind::Release, {540, 240});
}

TEST_F(SdlPlatformTest, MouseClicksCarrySdlsClickCount) {
    // A double click: SDL counts the second press and release as click 2.
    const struct {
        Uint32 type;
        Uint8 clicks;
    } sequence[] = {
        {SDL_MOUSEBUTTONDOWN, 1}, {SDL_MOUSEBUTTONUP, 1}, {SDL_MOUSEBUTTONDOWN, 2}, {SDL_MOUSEBUTTONUP, 2}};
    for (const auto& step : sequence) {
        SDL_Event e{};
        e.type = step.type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 540;
        e.button.y = 480;
        e.button.clicks = step.clicks;
        Push(e);
    }
    auto events = Poll();
    ASSERT_EQ(events.size(), 4u);
    // The release carries the count as well as the press, so the four events read 1, 1, 2, 2.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].clickCount, sequence[i].clicks) << i;
    }
}

TEST_F(SdlPlatformTest, AFloodOfMovesBecomesOneMoveAtTheLastPosition) {
    Mouse(SDL_MOUSEBUTTONDOWN, 540, 480);
    // The moves sweep x from 270 to 809 along the top edge, so none of them can be mistaken for
    // the last one at (810, 960), which turns into (810, 0).
    for (int i = 0; i < 20000; ++i) {
        Mouse(SDL_MOUSEMOTION, 270 + i % 540, 0);
    }
    Mouse(SDL_MOUSEMOTION, 810, 960);
    auto events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Press);
    ExpectEvent(events[1], Kind::Move, {810, 0});
}

TEST_F(SdlPlatformTest, LosingFocusOrMinimisingLetsGoOfAHeldPointerAndIsNotedForTheGame) {
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(static_cast<int>(event));
        // The count is static and runs on from test to test, so the checks compare it with an
        // earlier reading instead of a fixed number.
        const uint64_t lossesBefore = WindowFocus::LossCount();
        Mouse(SDL_MOUSEBUTTONDOWN, 540, 480);
        Mouse(SDL_MOUSEMOTION, 540, 240);
        Window(event);
        // Queued before polling because a minimised platform waits for this event, and nothing
        // else would push it while Poll is running.
        Window(SDL_WINDOWEVENT_RESTORED);
        Mouse(SDL_MOUSEBUTTONUP, 540, 240); // arrives after the release: not a second one
        auto events = Poll();
        // Press, move and the release made by the window event; the real button release adds
        // nothing. The made-up release sits at the last move, 960 - 240 = 720.
        ASSERT_EQ(events.size(), 3u);
        ExpectEvent(events[2], Kind::Release, {540, 720});
        // What a play stops on (its pause menu); coming back is no second loss.
        EXPECT_EQ(WindowFocus::LossCount(), lossesBefore + 1);
    }
    const uint64_t lossesBefore = WindowFocus::LossCount();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_MOVED);
    Poll();
    EXPECT_EQ(WindowFocus::LossCount(), lossesBefore);
}

TEST_F(SdlPlatformTest, WaitsWhileMinimisedUntilRestoredOrClosed) {
    // Both events are queued up front: the test has one thread, so a restore pushed after Poll
    // would come too late to end the wait.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    bool running = false;
    Poll(&running);
    EXPECT_TRUE(running);
    EXPECT_FALSE(platform->IsMinimised());

    // A quit ends the wait as well, and PollEvents then reports that the game should stop.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Poll(&running);
    EXPECT_FALSE(running);
}

TEST_F(SdlPlatformTest, KeysQuitMuteAndCanBeRebound) {
    bool running = true;
    // Mute is static state, so the test puts back what it found for the tests that follow.
    const bool wasMuted = Engine::AudioMixer::IsMuted();
    Key(SDLK_m);
    Poll(&running);
    EXPECT_NE(Engine::AudioMixer::IsMuted(), wasMuted);
    Engine::AudioMixer::SetMuted(wasMuted);
    EXPECT_TRUE(running);

    // The handler is a plain function with a void pointer for its data, so the counter travels
    // through that pointer and the lambda captures nothing. Esc and the AC_BACK key both lead to
    // the Back action, and a handled Back doesn't quit.
    int backs = 0;
    platform->SetKeyHandler(
        SdlPlatform::KeyAction::Back, [](void* count) { ++*static_cast<int*>(count); }, &backs);
    Key(SDLK_ESCAPE);
    Key(SDLK_AC_BACK);
    Poll(&running);
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(running);

    // With no handler set, Back falls to its default, which is to quit.
    platform->SetKeyHandler(SdlPlatform::KeyAction::Back, nullptr, nullptr);
    Key(SDLK_ESCAPE);
    Poll(&running);
    EXPECT_FALSE(running);
}

TEST_F(SdlPlatformTest, TypedTextAndKeysReachTheEngineAndWhileAFieldTakesTypingKeysAreNotTheGames) {
    // Clears keys and the wish for text input that an earlier test may have left in the static
    // keyboard.
    Engine::Keyboard::Reset();
    Engine::Keyboard::SetTextInputWanted(true);
    Poll(); // turns the platform's text input on
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array inside the event, so the size bounds the copy. The two
    // bytes form one UTF-8 character and have to arrive together.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xB1");
    Push(text);
    Key(SDLK_BACKSPACE);
    Key(SDLK_m);
    Key(SDLK_ESCAPE);
    // Pushing the keys has merely queued them, so this still reads the state from before M is
    // handled.
    const bool wasMuted = Engine::AudioMixer::IsMuted();
    bool running = true;
    Poll(&running);
    EXPECT_TRUE(running);
    EXPECT_EQ(Engine::AudioMixer::IsMuted(), wasMuted);
    // One text event and three keys, in the order they were pushed. M did not mute and Esc did not
    // quit, yet both still reach the keyboard.
    ASSERT_EQ(Engine::Keyboard::EventCount(), 4u);
    EXPECT_EQ(Engine::Keyboard::EventAt(0).Text(), "\xC3\xB1");
    EXPECT_EQ(Engine::Keyboard::EventAt(1).key, Engine::Key::Backspace);
    EXPECT_EQ(Engine::Keyboard::EventAt(2).key, Engine::Key::M);
    EXPECT_EQ(Engine::Keyboard::EventAt(3).key, Engine::Key::Escape);
    EXPECT_TRUE(Engine::Keyboard::PressedThisFrame(Engine::Key::Escape));

    // Reset also withdraws the wish for text input; the next poll switches SDL's text input off
    // and lets Esc quit.
    Engine::Keyboard::Reset(); // no field takes typing: Esc is the game's again
    Key(SDLK_ESCAPE);
    Poll(&running);
    EXPECT_FALSE(running);
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

TEST_F(SdlPlatformTest, AStillFrameIsDrawnOnceWhileTheGameRunsOnUntilTheWindowAsksForItAgain) {
    Engine::Runtime runtime(*platform);
    runtime.Step();
    ASSERT_EQ(platform->DrawnFrames(), 1u);
    // Time and drawing are counted apart: two more steps add two frames of game time while the
    // drawn count stays at 1.
    const int64_t frames = Engine::Time::FrameCount();
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(platform->DrawnFrames(), 1u);
    EXPECT_EQ(Engine::Time::FrameCount(), frames + 2);

    // Goes up by one for each event that calls for a redraw, from 1 to 4 over the window events
    // and to 6 over the render events. The second step after a window event shows that one redraw
    // is enough.
    uint64_t drawn = 1;
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        Window(event);
        runtime.Step();
        EXPECT_EQ(platform->DrawnFrames(), ++drawn) << "window event " << int{event};
        runtime.Step();
        EXPECT_EQ(platform->DrawnFrames(), drawn) << "after window event " << int{event};
    }
    // After a reset the contents of render targets are lost, so the frame has to be drawn again
    // although the scene did not change.
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event e{};
        e.type = type;
        Push(e);
        runtime.Step();
        EXPECT_EQ(platform->DrawnFrames(), ++drawn) << "render event " << type;
    }
}

TEST_F(SdlPlatformTest, F12SavesThePresentedFrameIntoThePersistentFolder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lugaw-sdl-platform-test";
    // An earlier run may have left pictures here, which would upset the count of one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::DataFolders::SetPersistent(folder);
    Engine::Runtime runtime(*platform);
    // Starts listening before the step, since the message is logged while the step runs.
    LogCapture log;
    Key(SDLK_F12);
    runtime.Step();

    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(shots[0]), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Information, "Screenshot saved to " + shots[0].string()), 1);
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

TEST(SdlPlatformAudio, WithoutAnAudioDeviceTheGameRunsSilentAfterAWarning) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::string error;
    SdlPlatform::Options options;
    auto platform = SdlPlatform::Create(options, error);
    // Unset before the first ASSERT, which could leave the test early and hand the bad driver name
    // to later tests.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(platform) << error;
    EXPECT_FALSE(platform->HasAudio());
    auto warnings = log.Messages(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // prefix.
    EXPECT_EQ(warnings[0].rfind("No sound: ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("the game runs silent"), std::string::npos);

    Engine::Runtime runtime(*platform);
    runtime.Step(); // presents and mixes with nowhere to send the sound
    EXPECT_EQ(Engine::Time::FrameCount(), 1);
}

TEST(SdlPlatformAudio, WhatTheSourcesPlayReachesTheAudioDevice) {
    // SDL's disk driver writes what the device is given to a file, as fast as it is queued.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lugaw-sdl-audio-test.raw";
    // A file left by an earlier run could supply the expected peak on its own.
    std::filesystem::remove(file);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        // The inner scope destroys the runtime and then the platform, which closes the device
        // before the file is read below.
        std::string error;
        auto platform = SdlPlatform::Create({}, error);
        unsetenv("SDL_AUDIODRIVER");
        ASSERT_TRUE(platform) << error;
        ASSERT_TRUE(platform->HasAudio());
        Engine::Runtime runtime(*platform);
        // Filled in by the scene's set-up function, which runs within Start; it is null until
        // then.
        Engine::AudioSource* source = nullptr;
        runtime.RegisterScene("Sound", [&source](Engine::Scene& scene) {
            source = &scene.CreateObject("Speaker").AddComponent<Engine::AudioSource>();
        });
        runtime.Start("Sound");
        // A tenth of a second at a constant 0.5, so the peak to expect doesn't depend on where a
        // mix begins or ends.
        source->PlayOneShot(Engine::AudioClip::FromSamples(
            "Tone", std::vector<float>(Engine::AudioClip::SAMPLE_RATE / 10, 0.5f)));
        for (int i = 0; i < 10; ++i) {
            runtime.Step();
        }
        // SDL hands sound to the device on a thread of its own, which needs a moment to write what
        // the steps queued.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream in(file, std::ios::binary);
    // The file holds raw float samples with no header. The peak is enough to check, as the amount
    // of silence around the tone may vary.
    float sample = 0.0f;
    float peak = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        peak = std::max(peak, std::fabs(sample));
    }
    // A peak of 0.5 means the tone arrived at its own level, neither scaled nor added to itself.
    EXPECT_NEAR(peak, 0.5f, 1e-4f);
    std::filesystem::remove(file);
}

} // namespace
