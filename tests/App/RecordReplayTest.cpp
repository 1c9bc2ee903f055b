// A play recorded through the driven platform replays headless to the digest it recorded: the player's
// input goes in one action a frame, at the fixed frame time, as the script plays it back.

#include "App/BootScene.h"
#include "App/DrivenPlatform.h"
#include "App/Script.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Game/StartupHooks.h"
#include "ScratchFolder.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using ::testing::HasSubstr;

// A runtime started as `lugaw --seed 1` starts one, on a new save folder, over the given platform.
std::unique_ptr<Engine::Runtime> StartGame(Engine::Platform& platform, const std::string& profile) {
    Engine::Log::SetEchoLevel(Engine::LogType::Warning);
    Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
    Engine::DataFolders::SetPersistent(ScratchFolder::NewFolder("replay-save"));
    Game::RegisterStartupHooks();
    auto runtime = std::make_unique<Engine::Runtime>(platform);
    App::BootSettings settings;
    settings.profile = profile;
    App::BootScene::Register(*runtime, settings);
    Engine::Random::Seed(1);
    runtime->Start(App::BootScene::NAME);
    for (int frame = 0; frame < 10 && runtime->HasPendingSceneLoads(); ++frame) {
        runtime->Step();
    }
    return runtime;
}

// Plays the player's part through the inner platform and returns the recorded script.
std::string Record(const std::string& profile,
                   const std::function<void(Engine::Runtime&, Engine::HeadlessPlatform&)>& play) {
    Engine::HeadlessPlatform window;
    App::DrivenPlatform recorder(window, Engine::HeadlessPlatform::DEFAULT_FRAME_TIME);
    recorder.SetHeld(true);
    std::unique_ptr<Engine::Runtime> runtime = StartGame(recorder, profile);
    std::ostringstream script;
    recorder.StartRecording(script, 1, "a test play");
    recorder.SetHeld(false);
    play(*runtime, window);
    recorder.FinishRecording();
    return script.str();
}

int Replay(const std::string& profile, const std::string& text, std::string& errors) {
    std::string error;
    auto script = App::ParseScript(text, "recorded", error);
    EXPECT_TRUE(script) << error << "\n" << text;
    if (!script) {
        return 2;
    }
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime = StartGame(platform, profile);
    std::ostringstream out;
    std::ostringstream err;
    const int result = App::ScriptRunner(*runtime, platform, out).Run(*script, err);
    errors = err.str();
    return result;
}

Engine::Vector2 At(const char* name) {
    Engine::SceneObject* object = App::ScriptRunner::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? App::ScriptRunner::ScreenCentre(*object) : Engine::Vector2{};
}

void Frames(Engine::Runtime& runtime, int count) {
    for (int i = 0; i < count && !runtime.QuitRequested(); ++i) {
        runtime.Step();
    }
}

TEST(RecordReplayTest, APlayWithClicksMovesKeysAndTypingReplaysToItsDigest) {
    const std::string script = Record("", [](Engine::Runtime& runtime, Engine::HeadlessPlatform& window) {
        // A quick click: press and release reach the platform in one frame.
        window.Press(At("Choose.Voter"));
        window.Release(At("Choose.Voter"));
        Frames(runtime, 12);
        window.Press(At("FirstPlayHint"));
        window.Release(At("FirstPlayHint"));
        Frames(runtime, 6);
        window.Press(At("StartButton"));
        Frames(runtime, 3);
        window.Release(At("StartButton"));
        window.PressKey(Engine::Key::M); // mutes, as the window's M does
        Frames(runtime, 300);
        // Taps over the crowd, with moves between them.
        for (float x = 60; x < 540; x += 120) {
            for (float y = 200; y < 900; y += 140) {
                window.Move({x - 5, y});
                window.Move({x, y});
                window.Press({x, y});
                Frames(runtime, 1);
                window.Release({x, y});
                Frames(runtime, 2);
            }
        }
        Frames(runtime, 2000);
        window.Press(At("NameField"));
        window.Release(At("NameField"));
        Frames(runtime, 2);
        window.TypeText(" An");
        Frames(runtime, 1);
        window.TypeText("a ");
        window.PressKey(Engine::Key::Backspace);
        Frames(runtime, 4);
        EXPECT_TRUE(Engine::AudioMixer::IsMuted());
        EXPECT_EQ(App::ScriptRunner::Property(*App::ScriptRunner::Find("NameField"), "text"), " Ana|");
        // Shift+Tab leaves the field for the control before it.
        window.PressKey(Engine::Key::Tab, true);
        Frames(runtime, 2);
        EXPECT_EQ(App::ScriptRunner::Property(*App::ScriptRunner::Find("NameField"), "text"), " Ana");
    });
    EXPECT_THAT(script, HasSubstr("# seed 1\n"));
    EXPECT_THAT(script, HasSubstr("type \" An\"\n"));
    EXPECT_THAT(script, HasSubstr("key M\n"));
    EXPECT_THAT(script, HasSubstr("key Shift+Tab\n"));
    ASSERT_THAT(script, HasSubstr("\ndigest "));
    std::string errors;
    EXPECT_EQ(Replay("", script, errors), 0) << errors << script;
    // The digest is of this play: without one of its pieces of typing it is another.
    std::string shorter = script;
    shorter.erase(shorter.find("type \"a \"\n"), 9);
    EXPECT_EQ(Replay("", shorter, errors), 1) << shorter;
    EXPECT_THAT(errors, HasSubstr("expected digest"));
}

TEST(RecordReplayTest, APlayTheGameQuitEndsOnTheActionThatQuitItAfterTheDigest) {
    const std::string script = Record("", [](Engine::Runtime& runtime, Engine::HeadlessPlatform& window) {
        Frames(runtime, 2);
        window.PressKey(Engine::Key::Escape); // asks, as Quit does
        Frames(runtime, 5);
        window.Press(At("QuitYesButton"));
        Frames(runtime, 2);
        window.Release(At("QuitYesButton"));
        Frames(runtime, 5);
        EXPECT_TRUE(runtime.QuitRequested());
    });
    const size_t digest = script.find("\ndigest ");
    ASSERT_NE(digest, std::string::npos) << script;
    EXPECT_THAT(script.substr(digest),
                ::testing::MatchesRegex("\ndigest [0-9a-f]{16}\nrelease [0-9.]+ [0-9.]+\n"));
    std::string errors;
    EXPECT_EQ(Replay("", script, errors), 0) << errors << script;
}

} // namespace
