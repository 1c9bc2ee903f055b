#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/PlayerSettings.h"
#include "Game/StartupHooks.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

// Pictures of a scripted porridge play, drawn offscreen and checked by what they show. They are also
// written beside the test program for a person to look at.
class PorridgePictures : public ::testing::Test {
protected:
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> renderer;

    void SetUp() override {
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
        Engine::DataFolders::SetPersistent(ScratchFolder::NewFolder("picture-save"));
        // Both games have been played there: no first-play hint stands over their titles.
        Game::PlayedGames::MarkPlayed("Porridge");
        Game::PlayedGames::MarkPlayed("Voter");
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {"Porridge", false, std::nullopt});
        runtime->Start(App::BootScene::NAME);
        while (runtime->HasPendingSceneLoads()) {
            runtime->Step();
        }
        runtime->Step(); // first-frame steps of the game's scenes
        renderer = std::make_unique<Engine::OffscreenRenderer>();
        ASSERT_TRUE(renderer->IsReady());
    }
    void TearDown() override {
        renderer.reset();
        runtime.reset();
    }

    void Play(const std::string& text) {
        std::string error;
        auto script = App::ParseScript(text, "pictures", error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        ASSERT_EQ(App::ScriptRunner(*runtime, platform, out).Run(*script, err), 0) << err.str();
    }

    // Draws the frame, writes it for a person to look at, and keeps its pixels.
    std::vector<uint32_t> Picture(const char* name) {
        renderer->RenderScene();
        std::filesystem::create_directories("pictures");
        EXPECT_TRUE(renderer->SavePng(std::filesystem::path("pictures") / name));
        return renderer->Pixels();
    }

    // The distinct colours in a rectangle of the last picture (lower-left origin).
    size_t Colours(int x, int y, int w, int h) const {
        std::set<uint32_t> colours;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                colours.insert(renderer->PixelAt(i, j));
            }
        }
        return colours.size();
    }

    Engine::Rect ScreenRectOf(const char* name) const {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Engine::UiCanvas::ScreenRect(*object->GetComponent<Engine::UiRect>())
                      : Engine::Rect{};
    }

    // Pixels of a screen rectangle that differ between two pictures.
    int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, Engine::Rect r) const {
        int changed = 0;
        int width = renderer->Width();
        int height = renderer->Height();
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                size_t at = static_cast<size_t>(height - 1 - y) * width + x; // rows from the top
                changed += a[at] != b[at] ? 1 : 0;
            }
        }
        return changed;
    }
};

TEST_F(PorridgePictures, TitlePlayAndEndScreensShowWhatTheyShould) {
    std::vector<uint32_t> title = Picture("title.png");
    // The title screen's logo is a detailed picture, not a flat panel.
    EXPECT_GT(Colours(170, 620, 200, 150), 200u);

    Play("tap StartButton\nwait 4.2\n");
    Engine::Rect score = ScreenRectOf("ScoreLabel");
    std::vector<uint32_t> waiting = Picture("play.png");
    // The waiting customer's order bubble (around world (1.35, 2.05): 405, 685 on the screen) shows
    // a bowl, so its region holds many colours.
    EXPECT_GT(Colours(365, 655, 80, 60), 50u);
    EXPECT_GT(Changed(title, waiting, {0, 0, 540, 960}), 100000); // the title screen has gone

    Play("tap Source.PaperBowl\ntap Source.Lugaw\ntap Source.Kalamansi\ndrag Bowl *Customer*\n"
         "expect ScoreLabel text 1\n");
    // The correct serving punches the picture in, and it settles back.
    EXPECT_LT(Engine::Camera::Main()->orthographicSize, 4.8f);
    std::vector<uint32_t> served = Picture("served.png");
    EXPECT_GT(Changed(waiting, served, score), 50); // the digit changed from 0 to 1

    Play("wait 121\n");
    EXPECT_EQ(Engine::Camera::Main()->orthographicSize, 4.8f);
    std::vector<uint32_t> end = Picture("end.png");
    // The end screen's panel covers the middle of the picture.
    EXPECT_GT(Changed(served, end, {120, 300, 300, 300}), 40000);
}

TEST_F(PorridgePictures, AServedBowlIsHeardInTheMix) {
    // Silence the music, as the settings do, so that what is heard is the effects.
    Game::PlayerSettings::Current().musicVolume = 0.0f;
    Play("tap StartButton\nwait 4.2\ntap Source.PaperBowl\ntap Source.Lugaw\ntap Source.Kalamansi\nwait "
         "0.5\n");
    EXPECT_EQ(platform.LastPeak(), 0.0f);
    Play("drag Bowl *Customer*\n");
    EXPECT_GT(platform.LastPeak(), 0.05f); // "CorrectBowl" is sounding
}

TEST_F(PorridgePictures, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesNoCutOffFile) {
    renderer->RenderScene();
    Engine::Log::SetEchoLevel(Engine::LogType::Exception);
    EXPECT_FALSE(renderer->SavePng("/dev/full"));

    // A full disk: the file may not grow past 100 bytes.
    const std::filesystem::path file = ScratchFolder::NewFolder("full-disk") / "lugaw-full-disk.png";
    std::filesystem::remove(file);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = 100;
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool saved = renderer->SavePng(file);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    Engine::Log::SetEchoLevel(Engine::LogType::Warning);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

} // namespace
