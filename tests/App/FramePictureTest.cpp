#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Content/PanelFace.h"
#include "Game/Content/PorridgeArt.h"
#include "Game/Content/VoterArt.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/StartupHooks.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What stands on a framed panel (the end screens' "Time's up!" and the game's best beside the score, the
// boards' date column and the row of the play just entered) keeps inside the panel's face at the sizes a
// player's screen has: the text is found by the pixels it draws, the panel's face from its picture's frame.
struct ScreenSize {
    int width;
    int height;
};
constexpr ScreenSize SIZES[] = {{540, 960}, {1920, 1080}, {390, 844}};

// Plays above the one the script enters, so that the board holds dates and the new play comes 4th.
constexpr const char* SCORES = "LugawScores 1\n"
                               "Porridge\t12\t1\t2026-12-30\tAnn\n"
                               "Porridge\t9\t2\t2026-12-31\tBartholomew\n"
                               "Porridge\t7\t3\t2027-01-01\tCy\n"
                               "Voter\t40\t4\t2026-12-30\tDee\n"
                               "Voter\t33\t5\t2027-01-02\tMMMMMMMMMMMMMMMM\n"
                               "Voter\t20\t6\t2027-01-03\tEve\n";

// Only the other game's plays: a play that scores at all is the game's new best.
constexpr const char* PORRIDGE_ONLY = "LugawScores 1\nPorridge\t12\t1\t2026-12-30\tAnn\n";
constexpr const char* VOTER_ONLY = "LugawScores 1\nVoter\t40\t4\t2026-12-30\tDee\n";

// A play of 1 ended, and sixteen of the widest letter entered as its name.
constexpr const char* ENTER_WIDE_NAME = "tap NameField\ntype WWWWWWWWWWWWWWWW\nkey Enter\nwait 1\n";

struct FrameCase {
    const char* profile; // empty: the chooser
    std::string script;
    const char* panel;
    Game::Content::PanelFace face;
    const char* board;
    const char* heading;     // checked when given
    const char* highlighted; // the new play's row, checked when given
    const char* score;       // the end screen's score, beside which the best stands; checked when given
    const char* scores = SCORES;
};

const std::string PORRIDGE_PLAY = "tap StartButton\nwait 4.2\ntap Source.PaperBowl\ntap Source.Lugaw\n"
                                  "tap Source.Kalamansi\ndrag Bowl *Customer*\nexpect ScoreLabel text 1\n"
                                  "wait 121\n";
// Five taps win [0005] over, whatever its kind.
const std::string VOTER_PLAY = "tap StartButton\nwait 4.2\ntap [0005]*Voter\ntap [0005]*Voter\n"
                               "tap [0005]*Voter\ntap [0005]*Voter\ntap [0005]*Voter\nwait 31\n";

const FrameCase CASES[] = {
    {"Porridge", PORRIDGE_PLAY + ENTER_WIDE_NAME, "Panel", Game::Content::PorridgeArt::PANEL_FACE,
     "EndScoreBoard", "Heading", "EndScoreBoard.4.Row", "EndScoreLabel"},
    {"Voter", VOTER_PLAY + ENTER_WIDE_NAME, "EndScreen", Game::Content::VoterArt::PANEL_FACE, "EndScoreBoard",
     "Heading", "EndScoreBoard.4.Row", "FinalScoreLabel"},
    {"", "tap ScoresButton\nframes 2\n", "ScoresFrame", Game::Content::PorridgeArt::PANEL_FACE, "ScoreBoard",
     nullptr, nullptr, nullptr},
};

// The end screens of a new best, the name not yet entered.
const FrameCase NEW_BEST_CASES[] = {
    {"Porridge", PORRIDGE_PLAY, "Panel", Game::Content::PorridgeArt::PANEL_FACE, "EndScoreBoard", nullptr,
     nullptr, "EndScoreLabel", VOTER_ONLY},
    {"Voter", VOTER_PLAY, "EndScreen", Game::Content::VoterArt::PANEL_FACE, "EndScoreBoard", nullptr, nullptr,
     "FinalScoreLabel", PORRIDGE_ONLY},
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << (*c.profile ? c.profile : "the chooser");
}

// A box of pixels, lower-left origin, as whole pixels [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class FramePictures : public ::testing::TestWithParam<FrameCase> {
protected:
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::OffscreenRenderer> renderer;

    void SetUp() override {
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
        const auto save = ScratchFolder::NewFolder("frame-picture-save");
        Engine::DataFolders::SetPersistent(save);
        std::ofstream(save / "Scores.txt") << GetParam().scores;
        // Both games have been played there: no first-play hint stands over their titles.
        Game::PlayedGames::MarkPlayed("Porridge");
        Game::PlayedGames::MarkPlayed("Voter");
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {GetParam().profile, false, std::nullopt});
        runtime->Start(App::BootScene::NAME);
        while (runtime->HasPendingSceneLoads()) {
            runtime->Step();
        }
        runtime->Step();
        std::string error;
        auto script = App::ParseScript(GetParam().script, "frames", error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        ASSERT_EQ(App::ScriptRunner(*runtime, platform, out).Run(*script, err), 0) << err.str();
    }
    void TearDown() override {
        renderer.reset();
        if (runtime) {
            Engine::Screen::SetSize(540, 960);
        }
        runtime.reset();
    }

    // Draws the scene on a screen of that size, as a screenshot of that size does.
    void Draw(const ScreenSize& size) {
        Engine::Screen::SetSize(size.width, size.height);
        if (!renderer || renderer->Width() != size.width || renderer->Height() != size.height) {
            renderer = std::make_unique<Engine::OffscreenRenderer>(size.width, size.height);
        }
        ASSERT_TRUE(renderer->IsReady());
        renderer->RenderScene();
    }

    static Engine::Rect RectOf(const std::string& name) {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? Engine::UiCanvas::ScreenRect(*object->GetComponent<Engine::UiRect>())
                      : Engine::Rect{};
    }

    // The panel's face on the screen drawn last.
    Engine::Rect FaceOf(const FrameCase& c) const {
        const Engine::Rect r = RectOf(c.panel);
        return {r.x + c.face.left * r.width, r.y + (1.0f - c.face.bottom) * r.height,
                (c.face.right - c.face.left) * r.width, (c.face.bottom - c.face.top) * r.height};
    }

    // The pixels the labels' texts draw: the scene drawn with and without them.
    Box InkOf(const std::vector<Engine::UiText*>& labels) {
        renderer->RenderScene();
        const std::vector<uint32_t> with = renderer->Pixels();
        std::vector<std::string> texts;
        for (Engine::UiText* label : labels) {
            texts.push_back(label->text);
            label->text.clear();
        }
        renderer->RenderScene();
        const std::vector<uint32_t>& without = renderer->Pixels();
        for (size_t i = 0; i < labels.size(); ++i) {
            labels[i]->text = texts[i];
        }
        const int w = renderer->Width(), h = renderer->Height();
        Box box{w, h, 0, 0};
        for (int row = 0; row < h; ++row) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(row) * w + x;
                if (with[i] != without[i]) {
                    const int y = h - 1 - row;
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1),
                           std::max(box.y1, y + 1)};
                }
            }
        }
        renderer->RenderScene();
        return box;
    }

    static Engine::UiText* TextOf(const std::string& name) {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<Engine::UiText>() : nullptr;
    }

    static void ExpectInside(const Box& ink, const Engine::Rect& face, const char* what) {
        ASSERT_FALSE(ink.Empty()) << what << " draws nothing";
        EXPECT_GE(static_cast<float>(ink.x0), face.x) << what;
        EXPECT_LE(static_cast<float>(ink.x1), face.XMax()) << what;
        EXPECT_GE(static_cast<float>(ink.y0), face.y) << what;
        EXPECT_LE(static_cast<float>(ink.y1), face.YMax()) << what;
    }

    // The panel's own child of that name.
    static Engine::UiText* PanelText(const FrameCase& c, const char* name) {
        Engine::Transform* child = Engine::FindActiveObject(c.panel)->GetTransform().FindChild(name);
        EXPECT_NE(child, nullptr) << name;
        return child ? child->Owner().GetComponent<Engine::UiText>() : nullptr;
    }

    // The game's best beside the score: inside the face, clear of the score, and as far from the frame's
    // right edge as the name row's "Name" keeps from its left (the row shown for the measure, as it is
    // gone once a name is entered).
    void ExpectBestInside(const FrameCase& c, const Engine::Rect& face) {
        Engine::UiText* best = PanelText(c, "BestLabel");
        Engine::UiText* score = PanelText(c, c.score);
        ASSERT_TRUE(best && score);
        const Box bestInk = InkOf({best});
        ExpectInside(bestInk, face, "the best");
        const Box scoreInk = InkOf({score});
        EXPECT_LT(scoreInk.x1, bestInk.x0) << "the best runs into the score";
        Engine::Transform* entry = Engine::FindActiveObject(c.panel)->GetTransform().FindChild("NameEntry");
        ASSERT_NE(entry, nullptr);
        Engine::Transform* caption = entry->FindChild("NameCaption");
        ASSERT_NE(caption, nullptr);
        const bool shown = entry->Owner().ActiveSelf();
        entry->Owner().SetActive(true);
        const Box nameInk = InkOf({caption->Owner().GetComponent<Engine::UiText>()});
        entry->Owner().SetActive(shown);
        ASSERT_FALSE(nameInk.Empty());
        EXPECT_GE(face.XMax() - static_cast<float>(bestInk.x1), static_cast<float>(nameInk.x0) - face.x)
            << "the best presses against the frame";
    }
};

TEST_P(FramePictures, HeadingDatesAndTheNewRowKeepInsideTheFrame) {
    const FrameCase& c = GetParam();
    const std::string board = c.board;
    for (const ScreenSize& size : SIZES) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Draw(size);
        const Engine::Rect face = FaceOf(c);
        if (c.heading) {
            // The panel's own heading, not the board's.
            Engine::Transform* heading =
                Engine::FindActiveObject(c.panel)->GetTransform().FindChild(c.heading);
            ASSERT_NE(heading, nullptr);
            ExpectInside(InkOf({heading->Owner().GetComponent<Engine::UiText>()}), face, c.heading);
        }
        if (c.score) {
            ExpectBestInside(c, face);
        }
        // The date column: its caption and every row's date.
        std::vector<Engine::UiText*> dates{TextOf("Date")};
        for (int place = 1; place <= 4; ++place) {
            const std::string name = board + "." + std::to_string(place) + ".Date";
            if (Engine::FindActiveObject(name)) {
                dates.push_back(TextOf(name));
            }
        }
        ASSERT_GE(dates.size(), 4u);
        ExpectInside(InkOf(dates), face, "the date column");
        // A date never runs into the score beside it.
        const Box points = InkOf({TextOf(board + ".1.Points")});
        const Box date = InkOf({TextOf(board + ".1.Date")});
        EXPECT_LT(points.x1, date.x0);
        if (c.highlighted) {
            const Engine::Rect row = RectOf(c.highlighted);
            EXPECT_GE(row.x, face.x);
            EXPECT_LE(row.XMax(), face.XMax());
            EXPECT_GE(row.y, face.y);
            EXPECT_LE(row.YMax(), face.YMax());
        }
    }
    std::filesystem::create_directories("pictures");
    EXPECT_TRUE(renderer->SavePng(std::filesystem::path("pictures") /
                                  ("frames-" + std::string(*c.profile ? c.profile : "Chooser") + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Screens, FramePictures, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<FrameCase>& param) {
                             return std::string(*param.param.profile ? param.param.profile : "Chooser");
                         });

// "New best!" is wider than the best it beats; the name row under it stays clear.
class NewBestPictures : public FramePictures {};

TEST_P(NewBestPictures, TheNewBestKeepsInsideTheFrameAndOffTheNameRow) {
    const FrameCase& c = GetParam();
    for (const ScreenSize& size : SIZES) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Draw(size);
        ASSERT_EQ(PanelText(c, "BestLabel")->text, "New\nbest!");
        ExpectBestInside(c, FaceOf(c));
        const Box best = InkOf({PanelText(c, "BestLabel")});
        EXPECT_GT(static_cast<float>(best.y0), RectOf("NameEntry").YMax()) << "the best sits on the name row";
    }
    std::filesystem::create_directories("pictures");
    EXPECT_TRUE(renderer->SavePng(std::filesystem::path("pictures") /
                                  ("new-best-" + std::string(c.profile) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Screens, NewBestPictures, ::testing::ValuesIn(NEW_BEST_CASES),
                         [](const ::testing::TestParamInfo<FrameCase>& param) {
                             return std::string(param.param.profile);
                         });

} // namespace
