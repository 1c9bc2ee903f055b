#include "HeadlessFixture.h"

#include "Common.Components/Time/TimeReferencePool.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/PauseMenu.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/WorldInput.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/VoterScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct GameCase {
    const char* name;
    void (*build)(Engine::Scene& scene);
    void (*start)();
};

void PrintTo(const GameCase& game, std::ostream* out) {
    *out << game.name;
}

const GameCase GAMES[] = {
    {"Porridge", &Game::PorridgeScene::Build,
     [] { Engine::FindActiveObject("Game")->GetComponent<Game::LugawController>()->StartGame(); }},
    {"Voter", &Game::VoterScene::Build,
     [] { Engine::FindActiveObject("Game")->GetComponent<Game::QuorlanController>()->StartGame(); }},
};

class PauseMenuTest : public HeadlessFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Game::PlayedGames::MarkPlayed(GetParam().name); // a returning player: no first-play hint
        Game::RegisterStartupHooks();
        runtime->RegisterScene(GetParam().name, GetParam().build);
        runtime->Start(GetParam().name);
        StepFrames(2);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        Common::Time::TimeReferencePool::GetInstance().GetDefault()->SetTimeScale(1.0f);
    }

    static bool MenuShown() {
        Engine::SceneObject* menu = Engine::FindActiveObject("PauseMenu");
        return menu != nullptr;
    }
    static float TimeBar() {
        return Engine::FindActiveObject("TimeBar")->GetComponent<Engine::UiSlider>()->Value();
    }
    static float Scale() { return Common::Time::TimeReferencePool::GetInstance().GetDefault()->TimeScale(); }
};

// The window losing the focus (or being minimised: the SDL platform notes both alike) stops a play, and
// only a play: at the title screen it shows nothing.
TEST_P(PauseMenuTest, AFocusLossDuringAPlayOpensTheMenuAndStopsThePlaysTime) {
    platform.LoseFocus();
    StepFrames(2);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Scale(), 1.0f);

    GetParam().start();
    StepFrames(60 * 5);
    EXPECT_GT(TimeBar(), 0.0f);
    platform.LoseFocus();
    StepFrames(1);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Scale(), 0.0f);
    const float before = TimeBar();
    StepFrames(60 * 3);
    EXPECT_EQ(TimeBar(), before);

    // A second loss while it is up leaves it up; Esc resumes and the time runs on.
    platform.LoseFocus();
    StepFrames(1);
    EXPECT_TRUE(MenuShown());
    platform.PressKey(Engine::Key::Escape);
    StepFrames(1);
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Scale(), 1.0f);
    StepFrames(30);
    EXPECT_GT(TimeBar(), before);
}

// Every timer of a play follows the stopped time: the countdown, the customers' walks, the crowd's
// placement. Paused during the countdown, with a customer walking in and the crowd being placed, nothing
// moves and nothing appears.
TEST_P(PauseMenuTest, NothingOfThePlayMovesOrAppearsWhileTheMenuIsUp) {
    auto snapshot = [] {
        std::vector<std::string> seen;
        Engine::Runtime& current = Engine::Runtime::Current();
        for (size_t s = 0; s < current.SceneCount(); ++s) {
            Engine::Scene& scene = current.GetScene(s);
            for (size_t i = 0; i < scene.ObjectCount(); ++i) {
                const Engine::SceneObject& object = scene.GetObject(i);
                if (object.ActiveInHierarchy()) {
                    const Engine::Vector3 p = object.GetTransform().Position();
                    seen.push_back(object.Name() + " " + std::to_string(p.x) + " " + std::to_string(p.y));
                }
            }
        }
        return seen;
    };
    GetParam().start();
    StepFrames(5);
    platform.PressKey(Engine::Key::Escape);
    StepFrames(1);
    ASSERT_TRUE(MenuShown());
    const auto paused = snapshot();
    StepFrames(120);
    EXPECT_EQ(snapshot(), paused);
    platform.PressKey(Engine::Key::Escape);
    StepFrames(60);
    EXPECT_NE(snapshot(), paused);
}

// Leaving the game with the menu up (the scene goes) gives the time back for whatever runs next.
TEST_P(PauseMenuTest, ClosingTheSceneWithTheMenuUpRestoresTheTimeScale) {
    GetParam().start();
    StepFrames(10);
    platform.PressKey(Engine::Key::Escape);
    StepFrames(1);
    ASSERT_TRUE(MenuShown());
    runtime->UnloadScene(GetParam().name);
    StepFrames(1);
    EXPECT_EQ(Scale(), 1.0f);
}

// The layers decide what the world gets: not the spot of the HUD's pause button (the HUD's layer is
// above the game's), and nothing while the modal menu is up.
TEST_P(PauseMenuTest, TheWorldTakesATouchOnlyWhereNoLayerAboveItTakesIt) {
    GetParam().start();
    StepFrames(2);
    const Engine::SceneObject* button = Engine::FindActiveObject("PauseButton");
    ASSERT_NE(button, nullptr);
    const Engine::Vector2 onButton =
        Engine::UiCanvas::ScreenRect(*button->GetComponent<Engine::UiRect>()).Center();
    const Engine::Vector2 beside = onButton + Engine::Vector2{0, -60};
    EXPECT_FALSE(Game::WorldInput::TakesTouch(onButton));
    EXPECT_TRUE(Game::WorldInput::TakesTouch(beside));
    EXPECT_TRUE(Game::WorldInput::TakesTouch({270, 300}));

    platform.PressKey(Engine::Key::Escape);
    StepFrames(1);
    ASSERT_TRUE(MenuShown());
    EXPECT_FALSE(Game::WorldInput::TakesTouch({270, 300}));
    platform.PressKey(Engine::Key::Escape);
    StepFrames(1);
    EXPECT_TRUE(Game::WorldInput::TakesTouch({270, 300}));
}

INSTANTIATE_TEST_SUITE_P(BothGames, PauseMenuTest, ::testing::ValuesIn(GAMES),
                         [](const ::testing::TestParamInfo<GameCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
