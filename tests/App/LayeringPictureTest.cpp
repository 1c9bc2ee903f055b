#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/CustomersController.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/VoterGenerator.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What is drawn over what, read from offscreen pictures: a picture is drawn twice, once with the
// characters hidden, and whatever must lie above them (or clear of them) may not change.
class LayeringPictures : public ::testing::Test {
protected:
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> renderer;

    void Boot(const char* profile, std::optional<std::string> variables = std::nullopt) {
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
        Engine::DataFolders::SetPersistent(ScratchFolder::NewFolder("layering-save"));
        // Both games have been played there: no first-play hint stands over their titles.
        Game::PlayedGames::MarkPlayed("Porridge");
        Game::PlayedGames::MarkPlayed("Voter");
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {profile, false, std::move(variables)});
        runtime->Start(App::BootScene::NAME);
        while (runtime->HasPendingSceneLoads()) {
            runtime->Step();
        }
        runtime->Step();
        renderer = std::make_unique<Engine::OffscreenRenderer>();
        ASSERT_TRUE(renderer->IsReady());
    }
    void TearDown() override {
        renderer.reset();
        runtime.reset();
    }

    void Play(const std::string& text) {
        std::string error;
        auto script = App::ParseScript(text, "layering", error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        ASSERT_EQ(App::ScriptRunner(*runtime, platform, out).Run(*script, err), 0) << err.str();
    }

    std::vector<uint32_t> Picture(const std::string& name) {
        renderer->RenderScene();
        std::filesystem::create_directories("pictures");
        EXPECT_TRUE(renderer->SavePng(std::filesystem::path("pictures") / name));
        return renderer->Pixels();
    }

    static Engine::Rect RectOf(const char* name) {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Engine::UiCanvas::ScreenRect(*object->GetComponent<Engine::UiRect>())
                      : Engine::Rect{};
    }
    static Engine::Rect Shrunk(Engine::Rect r, float by) {
        return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
    }

    // The sprite renderers of an object and everything under it, shown or hidden.
    static void ShowSprites(Engine::SceneObject& root, bool shown) {
        std::vector<Engine::SpriteRenderer*> renderers;
        root.GetComponents(renderers);
        for (Engine::SpriteRenderer* r : renderers) {
            r->SetEnabled(shown);
        }
        for (size_t i = 0; i < root.GetTransform().ChildCount(); ++i) {
            ShowSprites(root.GetTransform().GetChild(i).Owner(), shown);
        }
    }

    // Pixels of a screen rectangle (lower-left origin) that differ between two pictures.
    int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, Engine::Rect r) const {
        int changed = 0;
        const int width = renderer->Width();
        const int height = renderer->Height();
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height, static_cast<int>(r.YMax()));
             ++y) {
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width, static_cast<int>(r.XMax()));
                 ++x) {
                const size_t at = static_cast<size_t>(height - 1 - y) * width + x; // rows from the top
                changed += a[at] != b[at] ? 1 : 0;
            }
        }
        return changed;
    }

    // Pictures with and without the objects' sprites; the pixels in `region` that they change.
    int ChangedByHiding(const std::vector<Engine::SceneObject*>& objects, Engine::Rect region,
                        const std::string& name) {
        const std::vector<uint32_t> with = Picture(name + ".png");
        for (Engine::SceneObject* o : objects) {
            ShowSprites(*o, false);
        }
        const std::vector<uint32_t> without = Picture(name + "-hidden.png");
        for (Engine::SceneObject* o : objects) {
            ShowSprites(*o, true);
        }
        // The objects must be seen somewhere, or hiding them proves nothing.
        EXPECT_GT(Changed(with, without, {0, 0, 540, 960}), 1000) << name;
        return Changed(with, without, region);
    }

    static std::vector<Engine::SceneObject*> Crowd() {
        auto* generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
        std::vector<Engine::SceneObject*> voters;
        for (int32_t i = 0; i < generator->GeneratedVoters().Count(); ++i) {
            if (Engine::SceneObject* v = generator->GeneratedVoters()[i].Get(); v && v->ActiveInHierarchy()) {
                voters.push_back(v);
            }
        }
        return voters;
    }
    static Engine::SceneObject& Customer() {
        auto* customers = Engine::FindActiveObject("Game")->GetComponent<Game::CustomersController>();
        return customers->CurrentCustomer()->Owner();
    }
};

TEST_F(LayeringPictures, PorridgeCountdownAndPauseMenuLieOverTheCustomerWhoWalksBehindThePost) {
    Boot("Porridge");
    // While walking in, the customer passes the left post (x 0 to 32 from the left): the post hides it.
    Play("tap StartButton\n");
    for (int frame = 0; frame < 300 && Customer().GetTransform().Position().x < -2.55f; ++frame) {
        runtime->Step();
    }
    const float x = Customer().GetTransform().Position().x;
    ASSERT_LT(x, -2.2f) << "the customer should still stand at the post";
    EXPECT_EQ(ChangedByHiding({&Customer()}, {2, 450, 28, 230}, "walking-in"), 0);

    // The countdown's "1" stands in front of the waiting customer's head.
    Play("wait 1.5\nexpect CountdownLabel text 1\n");
    EXPECT_EQ(ChangedByHiding({&Customer()}, Shrunk(RectOf("CountdownLabel"), 40), "countdown-1"), 0);

    // The pause menu's panel covers the customer.
    Play("wait 2\nkey Escape\nexpect PauseMenu active true\n");
    EXPECT_EQ(ChangedByHiding({&Customer()}, Shrunk(RectOf("PausePanel"), 10), "porridge-paused"), 0);
}

TEST_F(LayeringPictures, VoterCountdownLiesOverTheCrowdWhichKeepsClearOfTheHudAndInsideTheScreen) {
    Boot("Voter");
    Play("tap StartButton\nwait 1\nexpect CountdownLabel text 2\n");
    // The plate is round and drawn a little inside its box: the square well inside the circle.
    EXPECT_EQ(ChangedByHiding(Crowd(),
                              Shrunk(RectOf("CountdownLabel"), 0.3f * RectOf("CountdownLabel").width),
                              "voter-countdown"),
              0);

    // Three crowds: the first and two after playing again. No voter shows through or over the plates
    // and the buttons of the top, and none is cut by an edge of the screen.
    for (int crowd = 0; crowd < 3; ++crowd) {
        if (crowd > 0) {
            Play("wait 40\ntap PlayAgainButton\n");
        }
        Play("wait 4.2\nexpect CountdownLabel active false\n");
        ASSERT_EQ(Crowd().size(), 20u);
        const std::string name = "crowd-" + std::to_string(crowd);
        for (const char* hud : {"ScorePlate", "TimePlate", "PauseButton", "MuteButton"}) {
            EXPECT_EQ(ChangedByHiding(Crowd(), RectOf(hud), name), 0) << hud << " in " << name;
        }
        // A margin round the screen: a voter cut by an edge changes pixels on its last column or row.
        for (Engine::Rect edge :
             {Engine::Rect{0, 0, 2, 960}, Engine::Rect{538, 0, 2, 960}, Engine::Rect{0, 0, 540, 2}}) {
            EXPECT_EQ(ChangedByHiding(Crowd(), edge, name), 0) << name;
        }

        // The tap dots lie on their own voters, never over the bunting behind the crowd's top row: no
        // pixel that the dots change is one that the bunting shows.
        std::vector<Engine::SceneObject*> dots;
        for (Engine::SceneObject* voter : Crowd()) {
            for (size_t i = 0; i < voter->GetTransform().ChildCount(); ++i) {
                Engine::SceneObject& child = voter->GetTransform().GetChild(i).Owner();
                if (child.Name().rfind("TapDot", 0) == 0 && child.ActiveInHierarchy()) {
                    dots.push_back(&child);
                }
            }
        }
        ASSERT_FALSE(dots.empty());
        const std::vector<uint32_t> withDots = Picture(name + "-dots.png");
        for (Engine::SceneObject* dot : dots) {
            ShowSprites(*dot, false);
        }
        const std::vector<uint32_t> noDots = Picture(name + "-no-dots.png");
        Engine::SceneObject* bunting = Engine::FindActiveObject("Bunting");
        ASSERT_NE(bunting, nullptr);
        bunting->SetActive(false);
        const std::vector<uint32_t> noBunting = Picture(name + "-no-bunting.png");
        bunting->SetActive(true);
        for (Engine::SceneObject* dot : dots) {
            ShowSprites(*dot, true);
        }
        size_t dotPixels = 0, onBunting = 0;
        for (size_t i = 0; i < withDots.size(); ++i) {
            const bool dot = withDots[i] != noDots[i];
            dotPixels += dot ? 1 : 0;
            onBunting += dot && noDots[i] != noBunting[i] ? 1 : 0;
        }
        EXPECT_GT(dotPixels, 100u) << name;
        EXPECT_EQ(onBunting, 0u) << name;
    }
}

TEST_F(LayeringPictures, TheFrameRateLabelLeavesBothTimePlatesClear) {
    for (const char* profile : {"Porridge", "Voter"}) {
        Boot(profile, "Debug");
        Engine::SceneObject* rate = Engine::FindActiveObject("FrameRate");
        ASSERT_NE(rate, nullptr) << profile;
        const Engine::Rect plate = RectOf("TimePlate");
        const std::vector<uint32_t> with = Picture(std::string(profile) + "-frame-rate.png");
        rate->SetActive(false);
        const std::vector<uint32_t> without = Picture(std::string(profile) + "-no-frame-rate.png");
        rate->SetActive(true);
        EXPECT_GT(Changed(with, without, {0, 0, 540, 960}), 100) << profile << ": the label is drawn";
        EXPECT_EQ(Changed(with, without, plate), 0) << profile;
        TearDown();
    }
}

} // namespace
