#include "HeadlessFixture.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"
#include "Game/Voter/VoterScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

namespace {

using Engine::Color;
using Engine::Rect;

// Pictures of a play as a player would see them, checked by what they show and kept for a person to
// look at (in voter-screenshots/ beside the test program).
class VoterScreenshot : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Game::PlayedGames::MarkPlayed("Voter"); // a returning player: no first-play hint
        platform.SetFrameTime(1.0f / 16.0f);
        Game::RegisterStartupHooks();
        StartScene(&Game::VoterScene::Build);
        StepFrames(1);
        controller = Engine::FindActiveObject("Game")->GetComponent<Game::QuorlanController>();
        std::filesystem::create_directories(folder);
    }

    void Save(const char* name) {
        std::filesystem::path path = folder / name;
        ASSERT_TRUE(renderer.SavePng(path));
        std::cout << "screenshot: " << std::filesystem::absolute(path).string() << "\n";
    }

    // Pixels in the screen rect (lower-left origin) within 0.1 of the colour in every channel.
    int CountNear(Rect area, Color colour) const {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
                Color c = Engine::Texture::Unpack(renderer.PixelAt(x, y));
                if (std::fabs(c.r - colour.r) < 0.1f && std::fabs(c.g - colour.g) < 0.1f &&
                    std::fabs(c.b - colour.b) < 0.1f) {
                    ++count;
                }
            }
        }
        return count;
    }

    Rect ScreenRectOf(const char* name) const {
        return Engine::UiCanvas::ScreenRect(*Engine::FindActiveObject(name)->GetComponent<Engine::UiRect>());
    }

    Game::Voter* First(Game::VoterType type) {
        auto* generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
        for (int32_t i = 0; i < generator->GeneratedVoters().Count(); ++i) {
            auto* voter = generator->GeneratedVoters()[i]->GetComponent<Game::Voter>();
            if (voter->GetVoterType() == type) {
                return voter;
            }
        }
        return nullptr;
    }

    const Rect whole{0, 0, 540, 960};
    std::filesystem::path folder = "voter-screenshots";
    Engine::OffscreenRenderer renderer{540, 960};
    Game::QuorlanController* controller = nullptr;
};

const Color PINK_SHIRT{0.949f, 0.482f, 0.69f, 1};
const Color YELLOW_SHIRT{0.961f, 0.765f, 0.231f, 1};
const Color TROLL_SHIRT{0.482f, 0.627f, 0.357f, 1};
const Color GRAY_SHIRT{0.639f, 0.663f, 0.702f, 1};
const Color PANEL{1.0f, 0.969f, 0.91f, 1};

TEST_F(VoterScreenshot, ACrowdMidPlayShowsEveryKindOfVoterAndABurstWhereOneWasWonOver) {
    ASSERT_TRUE(renderer.IsReady());
    controller->StartGame();
    while (!controller->Started()) {
        StepFrames(1);
    }
    Game::Voter* yellow = First(Game::VoterType::YELLOW);
    ASSERT_TRUE(yellow);
    TapAt(yellow->GetTransform().Position());
    StepFrames(2);

    renderer.RenderScene();
    Save("crowd.png");
    // Every shirt colour of the crowd is on screen, each over at least a voter's worth of pixels.
    for (const Color& shirt : {PINK_SHIRT, YELLOW_SHIRT, TROLL_SHIRT, GRAY_SHIRT}) {
        EXPECT_GT(CountNear(whole, shirt), 300) << shirt.r << "," << shirt.g << "," << shirt.b;
    }
    // The burst draws: around the voter just won over, the picture changes when its hearts are hidden.
    Engine::Vector2 at = WorldToScreen(yellow->GetTransform().Position());
    const Rect around{at.x - 90, at.y - 90, 180, 180};
    std::vector<uint32_t> with;
    for (int y = static_cast<int>(around.y); y < static_cast<int>(around.YMax()); ++y) {
        for (int x = static_cast<int>(around.x); x < static_cast<int>(around.XMax()); ++x) {
            with.push_back(renderer.PixelAt(x, y));
        }
    }
    for (size_t i = 0; i < Engine::ParticleSystem::EnabledCount(); ++i) {
        Engine::ParticleSystem::EnabledAt(i).Clear();
    }
    renderer.RenderScene();
    size_t changed = 0, k = 0;
    for (int y = static_cast<int>(around.y); y < static_cast<int>(around.YMax()); ++y) {
        for (int x = static_cast<int>(around.x); x < static_cast<int>(around.XMax()); ++x) {
            changed += renderer.PixelAt(x, y) != with[k++] ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 400u);
    // The HUD's score reads over the crowd: dark text in its corner.
    EXPECT_GT(CountNear(ScreenRectOf("ScoreLabel"), {0.23f, 0.16f, 0.2f, 1}), 100);
}

TEST_F(VoterScreenshot, TheEndScreenShowsItsCardTheFinalScoreAndItsButtons) {
    ASSERT_TRUE(renderer.IsReady());
    controller->StartGame();
    while (!controller->GameEnded()) {
        StepFrames(1);
    }
    StepFrames(10); // the card has slid in
    renderer.RenderScene();
    Save("end.png");
    const Rect card = ScreenRectOf("EndScreen");
    EXPECT_GT(CountNear(card, PANEL), static_cast<int>(card.width * card.height * 0.4f));
    EXPECT_GT(CountNear(ScreenRectOf("FinalScoreLabel"), {0.95f, 0.48f, 0.69f, 1}), 300) << "the pink score";
    EXPECT_GT(CountNear(ScreenRectOf("PlayAgainButton"), {0.55f, 0.35f, 0.75f, 1}), 3000);
    EXPECT_GT(CountNear(ScreenRectOf("HomeButton"), {0.3f, 0.66f, 0.64f, 1}), 2000);
    // The crowd is dimmed behind the shade: no shirt shows at full brightness beside the card.
    EXPECT_LT(CountNear({0, 0, 540, card.y}, YELLOW_SHIRT), 30);
}

} // namespace
