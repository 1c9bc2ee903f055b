#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/StartupHooks.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

// The README's pictures: the scripts under docs/shots/ that scripts/screenshots.sh plays, played here on
// an empty save folder, each picture checked by what it shows when the script takes it.
class ReadmePictures : public ::testing::Test {
protected:
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> renderer;
    std::map<std::string, std::function<void()>> checks;
    std::set<std::string> taken;

    void Start(const std::string& profile) {
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
        const auto save = ScratchFolder::NewFolder("readme-" + profile);
        std::filesystem::remove_all(save);
        Engine::DataFolders::SetPersistent(save);
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {profile, false, std::nullopt});
        runtime->Start(App::BootScene::NAME);
        while (runtime->HasPendingSceneLoads()) {
            runtime->Step();
        }
        renderer = std::make_unique<Engine::OffscreenRenderer>();
        ASSERT_TRUE(renderer->IsReady());
    }
    void TearDown() override {
        renderer.reset();
        runtime.reset();
    }

    // Plays docs/shots/<name>.txt; each screenshot is drawn, written beside the test for a person to
    // look at, and checked by the check of its file's name.
    void PlayShots(const std::string& name) {
        std::ifstream file(std::filesystem::path(LUGAW_SOURCE_DIR) / "docs" / "shots" / (name + ".txt"));
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        auto script = App::ParseScript(text.str(), name, error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        App::ScriptRunner runner(*runtime, platform, out);
        runner.SetScreenshot([this](const std::string& path, int32_t width, int32_t height, std::string&) {
            // As the game takes it: of a screen of the picture's size, fitted to it as it draws.
            const int screenWidth = Engine::Screen::Width();
            const int screenHeight = Engine::Screen::Height();
            const int w = width > 0 ? width : screenWidth;
            const int h = height > 0 ? height : screenHeight;
            if (renderer->Width() != w || renderer->Height() != h) {
                renderer = std::make_unique<Engine::OffscreenRenderer>(w, h);
            }
            Engine::Screen::SetSize(w, h);
            renderer->RenderScene();
            const std::string stem = std::filesystem::path(path).stem().string();
            std::filesystem::create_directories("pictures");
            EXPECT_TRUE(renderer->SavePng(std::filesystem::path("pictures") / (stem + ".png")));
            taken.insert(stem);
            auto check = checks.find(stem);
            EXPECT_NE(check, checks.end()) << "no check for the picture " << stem;
            if (check != checks.end()) {
                SCOPED_TRACE(stem);
                check->second();
            }
            Engine::Screen::SetSize(screenWidth, screenHeight);
            Engine::DrawList refit;
            Engine::FrameBuilder::Build(refit);
            return true;
        });
        ASSERT_EQ(runner.Run(*script, err), 0) << err.str();
        for (const auto& [stem, check] : checks) {
            EXPECT_TRUE(taken.count(stem)) << "the script took no picture " << stem;
        }
    }

    // On a wide picture: each bar beside the game shows the scene's backdrop, out of focus (a gradient of
    // many colours), never black.
    void ExpectBackdropBars() const {
        const Engine::Rect picture = Engine::Camera::Main()->PixelRect();
        ASSERT_GT(picture.x, 100.0f);
        for (const float x : {picture.x / 2, picture.XMax() + picture.x / 2}) {
            std::set<uint32_t> colours;
            for (int y = 0; y < renderer->Height(); y += 4) {
                const uint32_t p = renderer->PixelAt(static_cast<int>(x), y);
                EXPECT_NE(p & 0xFFFFFFu, 0u) << x << ", " << y;
                colours.insert(p);
            }
            EXPECT_GT(colours.size(), 20u) << x;
        }
    }

    Engine::Rect RectOf(const char* name) const {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Engine::UiCanvas::ScreenRect(*object->GetComponent<Engine::UiRect>())
                      : Engine::Rect{};
    }

    template <typename F> int Count(Engine::Rect r, F&& counts) const {
        int found = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(renderer->Height(), static_cast<int>(r.YMax())); ++y) {
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(renderer->Width(), static_cast<int>(r.XMax())); ++x) {
                found += counts(renderer->PixelAt(x, y)) ? 1 : 0;
            }
        }
        return found;
    }
    // Pixels of the rectangle within a few steps of the colour (0-255 channels): a label's own colour.
    int Near(Engine::Rect r, int red, int green, int blue) const {
        return Count(r, [&](uint32_t p) {
            auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
            return close(static_cast<int>(p & 0xFF), red) &&
                   close(static_cast<int>((p >> 8) & 0xFF), green) &&
                   close(static_cast<int>((p >> 16) & 0xFF), blue);
        });
    }
    size_t Colours(Engine::Rect r) const {
        std::set<uint32_t> colours;
        Count(r, [&](uint32_t p) { return colours.insert(p).second; });
        return colours.size();
    }
    // The mean brightness (0-255) of the rectangle.
    double Brightness(Engine::Rect r) const {
        double sum = 0;
        const int n = Count(r, [&](uint32_t p) {
            sum += ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3.0;
            return true;
        });
        return n ? sum / n : 0;
    }
    // A snapshot of a rectangle's pixels, to tell later pictures apart from it.
    std::vector<uint32_t> Grab(Engine::Rect r) const {
        std::vector<uint32_t> pixels;
        Count(r, [&](uint32_t p) {
            pixels.push_back(p);
            return true;
        });
        return pixels;
    }
};

// A strip at the screen's left edge, clear of the cards and the HUD, where a shade darkens the picture.
constexpr Engine::Rect CORNER{2, 300, 24, 60};

TEST_F(ReadmePictures, Porridge) {
    Start("Porridge");
    double shaded = 0;
    std::vector<uint32_t> scoreBefore;
    checks["porridge-hint"] = [&] {
        // Four steps, each a picture and two lines of text; the heading in the dark text colour.
        for (const char* step : {"HintStep1", "HintStep2", "HintStep3", "HintStep4"}) {
            EXPECT_GT(Colours(RectOf(step)), 150u) << step;
        }
        EXPECT_GT(Near(RectOf("HintHeading"), 61, 36, 20), 300);
        shaded = Brightness(CORNER);
    };
    checks["porridge-title"] = [&] {
        EXPECT_EQ(Engine::FindActiveObject("FirstPlayHint"), nullptr);
        EXPECT_GT(Brightness(CORNER), shaded + 40); // the hint's shade has gone
        EXPECT_GT(Colours(RectOf("Logo")), 200u);
    };
    checks["porridge-countdown"] = [&] {
        // The "2" in its cream colour, whole (about 2,500 pixels of a 150-unit digit at 540 x 960).
        EXPECT_GT(Near(RectOf("CountdownLabel"), 255, 245, 217), 1500);
        scoreBefore = Grab(RectOf("ScoreLabel"));
    };
    checks["porridge-serving"] = [&] {
        EXPECT_NE(Grab(RectOf("ScoreLabel")), scoreBefore); // 0 became 1
        EXPECT_GT(Colours(RectOf("ScoreLabel")), 10u);
    };
    checks["porridge-wide"] = [&] { ExpectBackdropBars(); };
    checks["porridge-end"] = [&] {
        EXPECT_GT(Near(RectOf("EndScoreLabel"), 217, 89, 38), 300); // the score in orange on the panel
        EXPECT_GT(Colours(RectOf("PlayAgainButton")), 20u);
    };
    PlayShots("porridge");
}

TEST_F(ReadmePictures, Voter) {
    Start("Voter");
    double shaded = 0;
    std::vector<uint32_t> scoreBefore;
    checks["voter-hint"] = [&] {
        // Yellow, gray, troll and pink voters, each with its taps.
        for (const char* step : {"HintStep1", "HintStep2", "HintStep3", "HintStep4"}) {
            EXPECT_GT(Colours(RectOf(step)), 150u) << step;
        }
        EXPECT_GT(Near(RectOf("HintHeading"), 59, 41, 51), 300);
        shaded = Brightness(CORNER);
    };
    checks["voter-title"] = [&] {
        EXPECT_EQ(Engine::FindActiveObject("FirstPlayHint"), nullptr);
        EXPECT_GT(Brightness(CORNER), shaded + 40);
        EXPECT_GT(Colours(RectOf("Megaphone")), 100u);
    };
    checks["voter-title-wide"] = [&] {
        ExpectBackdropBars();
        // The cheering voter, drawn at its size: as many colours as the megaphone beside it.
        EXPECT_GT(Colours(RectOf("Mascot")), 100u);
    };
    checks["voter-countdown"] = [&] {
        EXPECT_GT(Near(RectOf("CountdownLabel"), 247, 92, 153), 1500); // the pink "2"
        scoreBefore = Grab(RectOf("ScoreLabel"));
    };
    checks["voter-serving"] = [&] { EXPECT_NE(Grab(RectOf("ScoreLabel")), scoreBefore); };
    checks["voter-end"] = [&] {
        EXPECT_GT(Near(RectOf("FinalScoreLabel"), 242, 122, 176), 300);
        EXPECT_GT(Colours(RectOf("PlayAgainButton")), 20u);
    };
    PlayShots("voter");
}

TEST_F(ReadmePictures, Chooser) {
    Start("");
    double open = 0;
    // The focus ring's light band lies just outside its control; there is none before a key was used.
    const auto around = [this](const char* name) {
        const Engine::Rect r = RectOf(name);
        return Engine::Rect{r.x - 12, r.y - 12, r.width + 24, r.height + 24};
    };
    int ringBefore = 0;
    checks["chooser"] = [&] {
        ringBefore = Near(around("Choose.Porridge"), 255, 237, 89);
        // Each card holds its game's picture; the title is drawn in its orange.
        EXPECT_GT(Colours(RectOf("Choose.Porridge")), 400u);
        EXPECT_GT(Colours(RectOf("Choose.Voter")), 400u);
        EXPECT_GT(Near(RectOf("Title"), 217, 89, 38), 1000);
        EXPECT_GT(Colours(RectOf("QuitGameButton")), 20u);
        open = Brightness(CORNER);
    };
    checks["chooser-about"] = [&] {
        // The heading and the version in the dark text colour, on a card over the shaded chooser.
        EXPECT_GT(Near(RectOf("AboutHeading"), 61, 36, 20), 300);
        EXPECT_GT(Colours(RectOf("AboutVersion")), 10u);
        EXPECT_LT(Brightness(CORNER), open - 40);
    };
    checks["chooser-quit"] = [&] {
        EXPECT_GT(Near(RectOf("QuitQuestion"), 61, 36, 20), 300);
        EXPECT_LT(Brightness(CORNER), open - 40); // the chooser is shaded behind the question
    };
    checks["chooser-keys"] = [&] {
        EXPECT_LT(ringBefore, 50);
        EXPECT_GT(Near(around("Choose.Porridge"), 255, 237, 89), 2000); // about 4 px round 470 x 220
        EXPECT_LT(Near(around("Choose.Voter"), 255, 237, 89), 50);
    };
    checks["chooser-scores"] = [&] {
        // Opened on the voter game just played: its tab in its full plum, the other pale; the board's
        // title in plum, and the play's medal.
        EXPECT_GT(Near(RectOf("ScoresFilter.Voter"), 140, 89, 191), 3000);
        EXPECT_EQ(Near(RectOf("ScoresFilter.Porridge"), 237, 115, 64), 0);
        EXPECT_GT(Near(RectOf("ScoresGameTitle"), 140, 89, 191), 300);
        EXPECT_GT(Colours(RectOf("ScoreBoard.1.Medal")), 30u);
    };
    PlayShots("chooser");
}

} // namespace
