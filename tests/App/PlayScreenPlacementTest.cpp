#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rect.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Content/VoterArt.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/VoterGenerator.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Where the play screens' parts land at the window sizes players use: the mute button stays clear of
// every card it would otherwise sit on, the voter title stays inside its card's frame as the font is
// drawn at the window's size, both titles' "Menu" buttons are alike and inside what holds them, and the
// voters' tap dots stay inside the screen and off other voters.
namespace {

struct WindowSize {
    int width;
    int height;
};

// The reference portrait, a landscape desktop (pictures drawn at 1.125 times) and a phone.
const WindowSize WINDOWS[] = {{540, 960}, {1920, 1080}, {390, 844}};

// The cards of a game, by the path of names from a screen's root down to the card.
struct GameCards {
    const char* profile;
    std::vector<const char*> endPanel;
    bool hasTitleCard;
    const char* playToTheEnd;
};

void PrintTo(const GameCards& game, std::ostream* out) {
    *out << game.profile;
}

const GameCards PORRIDGE{"Porridge", {"EndScreen", "Panel"}, false, "tap StartButton\nwait 126\n"};
const GameCards VOTER{"Voter", {"EndScreenRoot", "EndScreen"}, true, "tap StartButton\nwait 36\n"};

// Room a text keeps from its card's edges: the drawn frame and a little air inside it, in canvas units.
constexpr float FRAME_ROOM = 30.0f;

class Placement : public ::testing::Test {
protected:
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;

    // A new player's save: the first-play hint stands over the title.
    void Open(const char* profile, const WindowSize& size) {
        runtime.reset();
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
        Engine::DataFolders::SetPersistent(ScratchFolder::NewFolder("placement-save"));
        Game::RegisterStartupHooks();
        platform.SetScreenSize(size.width, size.height);
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {profile, false, std::nullopt});
        runtime->Start(App::BootScene::NAME);
        while (runtime->HasPendingSceneLoads()) {
            Step();
        }
        Step();
    }

    void TearDown() override {
        runtime.reset();
        platform.SetScreenSize(540, 960);
    }

    // A frame, then one built to be drawn, as a window does: the cameras are fitted as they draw.
    void Step() {
        runtime->Step();
        Engine::DrawList frame;
        Engine::FrameBuilder::Build(frame);
    }

    void Play(const std::string& text) {
        std::string error;
        auto script = App::ParseScript(text, "placement", error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        ASSERT_EQ(App::ScriptRunner(*runtime, platform, out).Run(*script, err), 0) << err.str();
        Engine::DrawList frame;
        Engine::FrameBuilder::Build(frame);
    }

    static Engine::SceneObject* Child(Engine::SceneObject& parent, const char* name) {
        Engine::Transform& t = parent.GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i) {
            if (t.GetChild(i).Owner().Name() == name) {
                return &t.GetChild(i).Owner();
            }
        }
        return nullptr;
    }

    // The active object at the end of the path of names, the first found by FindActiveObject.
    static Engine::SceneObject* Find(const std::vector<const char*>& path) {
        Engine::SceneObject* object = Engine::FindActiveObject(path.front());
        for (size_t i = 1; object && i < path.size(); ++i) {
            object = Child(*object, path[i]);
        }
        EXPECT_TRUE(object && object->ActiveInHierarchy()) << path.back();
        return object && object->ActiveInHierarchy() ? object : nullptr;
    }

    static Engine::Rect RectOf(const std::vector<const char*>& path) {
        Engine::SceneObject* object = Find(path);
        return object ? Engine::UiCanvas::ScreenRect(*object->GetComponent<Engine::UiRect>())
                      : Engine::Rect{};
    }

    // Canvas units to screen pixels: the 540 x 960 picture is shown whole, scaled to fit.
    static float PixelsPerUnit() { return Engine::Camera::Main()->PixelRect().height / 960.0f; }

    // The mute button inside the shown picture, so that it can be tapped, and clear of the card.
    static void ExpectMuteButtonClearOf(const Engine::Rect& card, const char* what) {
        const Engine::Rect mute = RectOf({"MuteButton"});
        const Engine::Rect picture = Engine::Camera::Main()->PixelRect();
        EXPECT_GE(mute.x, picture.x - 0.5f);
        EXPECT_GE(mute.y, picture.y - 0.5f);
        EXPECT_LE(mute.XMax(), picture.XMax() + 0.5f);
        EXPECT_LE(mute.YMax(), picture.YMax() + 0.5f);
        EXPECT_FALSE(mute.Overlaps(card)) << "the mute button sits on " << what;
    }

    // The box of the pixels that change when the object is hidden (lower-left origin).
    Engine::Rect DrawnBox(Engine::SceneObject& object) {
        const int w = Engine::Screen::Width();
        const int h = Engine::Screen::Height();
        Engine::OffscreenRenderer renderer(w, h);
        EXPECT_TRUE(renderer.IsReady());
        renderer.RenderScene();
        const std::vector<uint32_t> shown = renderer.Pixels();
        object.SetActive(false);
        renderer.RenderScene();
        object.SetActive(true);
        const std::vector<uint32_t> hidden = renderer.Pixels();
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int row = 0; row < h; ++row) {
            for (int x = 0; x < w; ++x) {
                const size_t at = static_cast<size_t>(row) * w + x;
                if (shown[at] != hidden[at]) {
                    const int y = h - 1 - row;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        EXPECT_LE(x0, x1) << object.Name() << " draws nothing";
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }

    // A sprite's box on the screen, from its world size and place.
    static Engine::Rect ScreenBoxOf(const Engine::SceneObject& object) {
        const Engine::SpriteRenderer* renderer = object.GetComponent<Engine::SpriteRenderer>();
        const Engine::Vector2 size = renderer->sprite->WorldSize();
        const Engine::Vector3 scale = object.GetTransform().LossyScale();
        const Engine::Vector3 centre = object.GetTransform().Position();
        const Engine::Vector3 half{size.x * scale.x / 2, size.y * scale.y / 2, 0};
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Vector3 a = camera->WorldToScreenPoint(centre - half);
        const Engine::Vector3 b = camera->WorldToScreenPoint(centre + half);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

class PlayScreenPlacement : public Placement, public ::testing::WithParamInterface<GameCards> {};

TEST_P(PlayScreenPlacement, TheMuteButtonLeavesEveryCardClearAndTheVoterTitleStaysInsideItsFrame) {
    const GameCards& game = GetParam();
    for (const WindowSize& size : WINDOWS) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Open(game.profile, size);
        ExpectMuteButtonClearOf(RectOf({"HintCard"}), "the first-play hint");
        Play("tap FirstPlayHint\n");
        if (game.hasTitleCard) {
            const Engine::Rect card = RectOf({"TitleScreen", "Panel"});
            ExpectMuteButtonClearOf(card, "the title card");
            Engine::SceneObject* title = Find({"TitleScreen", "Panel", "Title"});
            ASSERT_NE(title, nullptr);
            const Engine::Rect drawn = DrawnBox(*title);
            const float room = FRAME_ROOM * PixelsPerUnit();
            EXPECT_GE(drawn.x, card.x + room);
            EXPECT_LE(drawn.XMax(), card.XMax() - room);
            EXPECT_GE(drawn.y, card.y + room);
            EXPECT_LE(drawn.YMax(), card.YMax() - room);
            // "Menu" on the card's face, inside its frame.
            const Game::Content::PanelFace& f = Game::Content::VoterArt::PANEL_FACE;
            const Engine::Rect face{card.x + f.left * card.width, card.y + (1.0f - f.bottom) * card.height,
                                    (f.right - f.left) * card.width, (f.bottom - f.top) * card.height};
            const Engine::Rect home = RectOf({"TitleScreen", "Panel", "HomeButton"});
            EXPECT_GE(home.x, face.x);
            EXPECT_LE(home.XMax(), face.XMax());
            EXPECT_GE(home.y, face.y);
            EXPECT_LE(home.YMax(), face.YMax());
            EXPECT_FALSE(home.Overlaps(RectOf({"TitleScreen", "Panel", "StartButton"})));
        }
        Play(game.playToTheEnd);
        ExpectMuteButtonClearOf(RectOf(game.endPanel), "the end screen's panel");
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, PlayScreenPlacement, ::testing::Values(PORRIDGE, VOTER),
                         [](const auto& test) { return std::string(test.param.profile); });

// The titles' "Menu" under "Start" is as big and its caption as tall on both games, at every window size.
TEST_F(Placement, BothTitlesMenuButtonsAreAlike) {
    struct Menu {
        Engine::Rect button;
        Engine::Rect caption;
    };
    const auto measure = [this](const char* profile, const WindowSize& size, std::vector<const char*> path) {
        Open(profile, size);
        Play("tap FirstPlayHint\n");
        Menu menu{RectOf(path), {}};
        path.push_back("Caption");
        if (Engine::SceneObject* caption = Find(path)) {
            menu.caption = DrawnBox(*caption);
        }
        return menu;
    };
    for (const WindowSize& size : WINDOWS) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const Menu porridge = measure("Porridge", size, {"TitleScreen", "HomeButton"});
        const Menu voter = measure("Voter", size, {"TitleScreen", "Panel", "HomeButton"});
        EXPECT_NEAR(voter.button.width, porridge.button.width, 1.0f);
        EXPECT_NEAR(voter.button.height, porridge.button.height, 1.0f);
        // The caption's letters, drawn as tall on both.
        EXPECT_NEAR(voter.caption.height, porridge.caption.height, 1.0f);
    }
}

// Every voter's dots, at every window size and over a few crowds: inside the shown picture and over no
// other voter's picture, so that a dot is never read as another voter's.
TEST_F(Placement, VoterTapDotsStayInsideTheScreenAndOffOtherVoters) {
    for (const WindowSize& size : WINDOWS) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Open("Voter", size);
        Play("tap FirstPlayHint\ntap StartButton\n");
        for (int crowd = 0; crowd < 3; ++crowd) {
            SCOPED_TRACE("crowd " + std::to_string(crowd));
            if (crowd > 0) {
                Play("wait 36\ntap PlayAgainButton\n");
            }
            Play("wait 4.2\nexpect CountdownLabel active false\n");
            auto* generator =
                Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
            std::vector<Engine::SceneObject*> voters;
            for (int32_t i = 0; i < generator->GeneratedVoters().Count(); ++i) {
                if (Engine::SceneObject* v = generator->GeneratedVoters()[i].Get();
                    v && v->ActiveInHierarchy()) {
                    voters.push_back(v);
                }
            }
            ASSERT_EQ(voters.size(), 20u);
            const Engine::Rect picture = Engine::Camera::Main()->PixelRect();
            int dots = 0;
            for (Engine::SceneObject* voter : voters) {
                for (int d = 1; d <= 5; ++d) {
                    const std::string name = "TapDot" + std::to_string(d);
                    Engine::SceneObject* dot = Child(*voter, name.c_str());
                    ASSERT_NE(dot, nullptr) << name;
                    if (!dot->ActiveInHierarchy()) {
                        continue;
                    }
                    ++dots;
                    const Engine::Rect box = ScreenBoxOf(*dot);
                    EXPECT_GE(box.x, picture.x);
                    EXPECT_LE(box.XMax(), picture.XMax());
                    EXPECT_GE(box.y, picture.y);
                    EXPECT_LE(box.YMax(), picture.YMax());
                    for (Engine::SceneObject* other : voters) {
                        if (other != voter) {
                            EXPECT_FALSE(box.Overlaps(ScreenBoxOf(*other)))
                                << name << " of the voter at " << voter->GetTransform().Position().x << ", "
                                << voter->GetTransform().Position().y << " lies on the voter at "
                                << other->GetTransform().Position().x << ", "
                                << other->GetTransform().Position().y;
                        }
                    }
                }
            }
            EXPECT_GT(dots, 10) << "a crowd has voters that need taps";
        }
    }
}

} // namespace
