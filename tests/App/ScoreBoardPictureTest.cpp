#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/ScoreTable.h"
#include "Game/StartupHooks.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Unpack(uint32_t pixel) {
    return {static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>((pixel >> 16) & 0xFF)};
}

// The voter game's end screen with its board, and the developer overlay, drawn offscreen and checked by
// what they show. They are written beside the test program for a person to look at.
class ScoreBoardPictures : public ::testing::Test {
protected:
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> renderer;
    std::filesystem::path save = ScratchFolder::NewFolder("score-picture-save");

    void SetUp() override {
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        std::filesystem::remove_all(save);
        Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
        Engine::DataFolders::SetPersistent(save);
        // Both games have been played there: no first-play hint stands over their titles.
        Game::PlayedGames::MarkPlayed("Porridge");
        Game::PlayedGames::MarkPlayed("Voter");
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {"Voter", false, std::string("Debug")});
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
        std::filesystem::remove_all(save);
    }

    void Play(const std::string& text) {
        std::string error;
        auto script = App::ParseScript(text, "pictures", error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        ASSERT_EQ(App::ScriptRunner(*runtime, platform, out).Run(*script, err), 0) << err.str();
    }

    void Picture(const char* name) {
        renderer->RenderScene();
        std::filesystem::create_directories("pictures");
        EXPECT_TRUE(renderer->SavePng(std::filesystem::path("pictures") / name));
    }

    Engine::Rect ScreenRectOf(const char* name) const {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Engine::UiCanvas::ScreenRect(*object->GetComponent<Engine::UiRect>())
                      : Engine::Rect{};
    }

    // The share of a screen rectangle's pixels (lower-left origin) that pass.
    double Share(Engine::Rect r, const std::function<bool(Rgb)>& passes) const {
        int passed = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                passed += passes(Unpack(renderer->PixelAt(x, y))) ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<double>(passed) / all : 0.0;
    }
    size_t Colours(Engine::Rect r) const {
        std::set<uint32_t> colours;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                colours.insert(renderer->PixelAt(x, y));
            }
        }
        return colours.size();
    }
};

// Five taps win a voter of any kind over; taps on one already won are ignored.
constexpr const char* WIN_FIRST_VOTER =
    "tap [0005]*Voter\ntap [0005]*Voter\ntap [0005]*Voter\ntap [0005]*Voter\ntap [0005]*Voter\n";

bool Dark(Rgb c) {
    return c.r < 110 && c.g < 90 && c.b < 90;
}

TEST_F(ScoreBoardPictures, TheEndScreenShowsTheBoardAndTheOverlayListsReadably) {
    // A play of 1: five taps win [0005] over, whatever its kind (a play of 0 asks for no name).
    Play("tap StartButton\nwait 4.2\n" + std::string(WIN_FIRST_VOTER) +
         "wait 30.6\ntap NameField\ntype Ann\nkey Enter\n");
    Picture("end-board.png");
    // The new play's row is highlighted in gold behind its dark text; its medal is a picture.
    const Engine::Rect row = ScreenRectOf("EndScoreBoard.1.Row");
    EXPECT_GT(Share(row, [](Rgb c) { return c.r > 240 && c.g > 195 && c.g < 230 && c.b > 80 && c.b < 125; }),
              0.5);
    EXPECT_GT(Share(ScreenRectOf("EndScoreBoard.1.Name"), Dark), 0.005);
    EXPECT_GT(Share(ScreenRectOf("EndScoreBoard.1.Points"), Dark), 0.03);
    EXPECT_GT(Colours(ScreenRectOf("EndScoreBoard.1.Medal")), 30u);
    // The heading line is there, dark on the card.
    EXPECT_GT(Share(ScreenRectOf("Heading"), Dark), 0.05);

    Play("key F1\nwait 1.1\n");
    Picture("overlay.png");
    // The lists: dark items with light text, at the top left, from 60 pixels down and 12 in.
    const Engine::Rect item{12, 960 - 113, 300, 26}; // "Porridge"
    EXPECT_GT(Share(item, [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; }), 0.6);
    EXPECT_GT(Share(item, [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }), 0.008);
    // The frame rate, light green on a dark plate at the top right.
    EXPECT_GT(Share(ScreenRectOf("DeveloperFrameRate"), [](Rgb c) { return c.g > 180 && c.r < 160; }), 0.03);
}

// Sixteen of the widest letter: drawn smaller to fit the name field and the board's name column, they
// run neither under the Save button nor over the row's "new" mark.
TEST_F(ScoreBoardPictures, AWideNameFitsTheFieldAndItsRow) {
    // Letters the font lacks draw as one replacement mark, not as a row of empty boxes.
    Play("tap StartButton\nwait 4.2\n" + std::string(WIN_FIRST_VOTER) +
         "wait 30.6\ntap NameField\n"
         "type \xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2\xe5\xad\x97\n");
    Picture("missing-glyphs.png");
    const Engine::Rect field = ScreenRectOf("NameField");
    int inked = 0;
    for (float x = field.x; x < field.XMax(); x += 1.0f) {
        inked += Share({x, field.y, 1, field.height}, Dark) > 0.0 ? 1 : 0;
    }
    EXPECT_GT(inked, 5);
    EXPECT_LT(inked, 30) << "six missing letters take the room of one";

    Play("key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
         "type WWWWWWWWWWWWWWWW\n");
    Picture("wide-name-field.png");
    const Engine::Rect button = ScreenRectOf("SaveScoreButton");
    EXPECT_GT(Share(field, Dark), 0.02);
    // Between the field and the button nothing dark is drawn.
    const Engine::Rect gap{field.XMax(), field.y, button.x - field.XMax(), field.height};
    EXPECT_EQ(Share(gap, Dark), 0.0);

    Play("key Enter\n");
    Picture("wide-name-row.png");
    const Engine::Rect name = ScreenRectOf("EndScoreBoard.1.Name");
    const Engine::Rect mark = ScreenRectOf("EndScoreBoard.1.New");
    EXPECT_GT(Share(name, Dark), 0.05);
    const Engine::Rect beside{name.XMax(), name.y, mark.XMax() - name.XMax(), name.height};
    EXPECT_EQ(Share(beside, Dark), 0.0);
}

} // namespace
