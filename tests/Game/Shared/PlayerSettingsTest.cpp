/*
 * Checks the player's settings as text, as a file, and at work in a voter scene that is run
 * headless through its end screen and its settings panel. The scene tests share a fixture that
 * starts the scene, finds the controller and plays by tapping voters until the wanted score is
 * reached. Scores and settings that a test needs beforehand are put in place before the scene
 * starts. What the game has kept is then read back from the shared settings file, not from the
 * settings in memory.
 */
#include "Game/Shared/PlayerSettings.h"

#include "HeadlessFixture.h"
#include "LogCapture.h"
#include "ScratchFolder.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Shared/EndScreenSummary.h"
#include "Game/Shared/MusicSettings.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/ScoreSubmitter.h"
#include "Game/Shared/ScoreTable.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"
#include "Game/Voter/VoterScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Game::PlayerSettings;

TEST(PlayerSettings, TextsThatAreAndAreNotSettings) {
    struct Case {
        const char* text;
        PlayerSettings settings; // when they are settings
        const char* error;       // when they are not
    };
    const Case cases[] = {
        {"LugawSettings 1\n", {}, nullptr},
        {"LugawSettings 1\r\nMusicVolume 0.25\r\nEffectsVolume 0\nReducedMotion 1\nLastName Ana Cruz\n",
         {0.25f, 0.0f, true, "Ana Cruz"},
         nullptr},
        {"LugawSettings 1\nFutureKey whatever\nMusicVolume 1\n", {}, nullptr}, // a later version's key
        {"", {}, "it is empty"},
        {"LugawScores 1\n", {}, "its first line is not \"LugawSettings 1\""},
        {"LugawSettings 1\nMusicVolume 1.5\n", {}, "line 2: MusicVolume is not a number from 0 to 1"},
        {"LugawSettings 1\nEffectsVolume loud\n", {}, "line 2: EffectsVolume is not a number from 0 to 1"},
        {"LugawSettings 1\nMusicVolume nan\n", {}, "line 2: MusicVolume is not a number from 0 to 1"},
        {"LugawSettings 1\n\nReducedMotion yes\n", {}, "line 3: ReducedMotion is neither 0 nor 1"},
        {"LugawSettings 1\nLastName A\x01\n", {}, "line 2: it holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto read = PlayerSettings::FromText(c.text, error);
        if (c.error) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(*read, c.settings);
            EXPECT_EQ(PlayerSettings::FromText(read->ToText(), error), read) << "written and read back";
        }
    }
}

TEST(PlayerSettings, ABrokenFileIsLoggedTheDefaultsUsedAndTheNextSaveKeepsItAside) {
    const std::filesystem::path folder = ScratchFolder::NewFolder("settings");
    const std::filesystem::path file = folder / PlayerSettings::FILE_NAME;
    EXPECT_EQ(PlayerSettings::Read(file), PlayerSettings{}) << "no file: the defaults, silently";
    std::ofstream(file, std::ios::binary) << "<html>not settings</html>\n";
    {
        // The capture covers this one reading, so exactly one warning is expected, and the block
        // ends it before the next capture begins.
        LogCapture log;
        EXPECT_EQ(PlayerSettings::Read(file), PlayerSettings{});
        const auto warnings = log.Messages(Engine::LogType::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("the defaults are used"), std::string::npos) << warnings[0];
    }
    PlayerSettings mine;
    mine.musicVolume = 0.5f;
    mine.lastName = "Bo";
    LogCapture log;
    ASSERT_TRUE(PlayerSettings::Write(file, mine));
    EXPECT_EQ(PlayerSettings::Read(file), mine);
    std::ifstream kept(folder / "Settings.txt.broken");
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), "<html>not settings</html>\n") << "the broken file is kept, not overwritten";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file left behind";
    }
}

// The end screen's summary over a voter play: the score counts up, the best before the play stands
// beside it or a new best is celebrated, the last name typed is ready in the field and remembered, and a
// play of 0 asks for no name.
class EndScreenSummaryTest : public HeadlessFixture {
protected:
    // A sixteenth of a second is exact in binary, so adding up frame times brings no rounding, and
    // 16 frames make one second.
    static constexpr float DT = 1.0f / 16.0f;

    void SetUp() override {
        HeadlessFixture::SetUp();
        // Marked before the scene starts, so that the first-play hint stays away.
        Game::PlayedGames::MarkPlayed("Voter");
        platform.SetFrameTime(DT);
        Game::RegisterStartupHooks();
    }

    // Kept apart from SetUp so that a test can first enter scores or change the settings the scene
    // will find.
    void Start() {
        StartScene(&Game::VoterScene::Build);
        StepFrames(1);
        controller = Engine::FindActiveObject("Game")->GetComponent<Game::QuorlanController>();
    }

    // A play that wins `wins` voters over, to its end.
    void PlayWinning(int wins) {
        // The button is clicked only when it is up, so the helper also works when no title screen
        // is showing.
        if (Engine::FindActiveObject("StartButton")) {
            Click("StartButton");
        }
        while (!controller->Started()) {
            StepFrames(1);
        }
        auto* generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
        // Stops as soon as the score is reached; with 0 wins the body never runs and no voter is
        // tapped.
        for (int32_t i = 0; i < generator->GeneratedVoters().Count() && controller->Score() < wins; ++i) {
            auto* voter = generator->GeneratedVoters()[i]->GetComponent<Game::Voter>();
            // One tap may not be enough, so the voter is tapped until it turns pink, with its
            // position read anew each time.
            while (voter->GetVoterType() != Game::VoterType::PINK) {
                TapAt(voter->GetTransform().Position());
            }
        }
        // Fails when the voters ran out before the wanted score. A fatal assertion leaves only
        // this helper, and the test that called it goes on.
        ASSERT_EQ(controller->Score(), wins);
        while (!controller->GameEnded()) {
            StepFrames(1);
        }
    }

    Game::QuorlanController* controller = nullptr;
};

TEST_F(EndScreenSummaryTest, TheScoreCountsUpBesideTheBestAndTheLastNameStandsReadyAndIsKept) {
    // A best of 5 is more than the 2 this play will score, so the label has to show the old best.
    Game::ScoreTable::EnterShared("Voter", "Old", 5, "2027-01-01");
    PlayerSettings::Current().lastName = "Ann";
    Start();
    PlayWinning(2);
    StepFrames(2);
    EXPECT_NE(TextOf("FinalScoreLabel"), "2") << "still counting";
    std::vector<std::string> shown;
    for (int frame = 0; frame < 16; ++frame) {
        // Only changes are noted: readings of 0, 0, 1, 1, 2 leave 0, 1, 2. The label is read
        // before each step, so the last reading comes 15 steps after the first, a little under a
        // second.
        if (shown.empty() || shown.back() != TextOf("FinalScoreLabel")) {
            shown.push_back(TextOf("FinalScoreLabel"));
        }
        StepFrames(1);
    }
    EXPECT_EQ(shown.back(), "2");
    EXPECT_EQ(TextOf("BestLabel"), "Best\n5");
    auto* field = Engine::FindActiveObject("NameField")->GetComponent<Engine::UiInputField>();
    EXPECT_EQ(field->Text(), "Ann");
    field->SetText("Bo");
    Engine::FindActiveObject("EndScreenRoot")->GetComponent<Game::EndScreenSummary>()->submitter->Submit();
    StepFrames(1);
    // Read from the file, so the name must have been written and not just changed in memory.
    EXPECT_EQ(PlayerSettings::Read(PlayerSettings::SharedPath()).lastName, "Bo");
}

TEST_F(EndScreenSummaryTest, ANewBestIsCelebratedAndAPlayOfNothingAsksForNoName) {
    // A best of 1 is beaten by the 2 scored below.
    Game::ScoreTable::EnterShared("Voter", "Old", 1, "2027-01-01");
    Start();
    // Cleared after the start, so a "NewBest" found later belongs to this play.
    Engine::AudioMixer::ClearHistory();
    PlayWinning(2);
    StepSeconds(1.0f);
    EXPECT_EQ(TextOf("BestLabel"), "New\nbest!");
    bool cheered = false;
    for (const auto& started : Engine::AudioMixer::History()) {
        cheered = cheered || started.clipName == "NewBest";
    }
    EXPECT_TRUE(cheered);
    EXPECT_TRUE(Engine::FindActiveObject("NameField"));

    Click("PlayAgainButton");
    // With 0 wins the play simply runs to its end. It cannot be a new best, so the text from the
    // play before has to be gone.
    PlayWinning(0);
    StepSeconds(1.0f);
    EXPECT_EQ(TextOf("FinalScoreLabel"), "0");
    EXPECT_FALSE(Engine::FindActiveObject("NameField")) << "no name is asked for a play of 0";
    EXPECT_NE(TextOf("BestLabel"), "New\nbest!");
}

} // namespace

namespace {

// The settings panel from the pause menu: the music slider dragged to the middle halves the music at once
// and is kept; reduced motion turns the conversion's zoom punch off.
TEST_F(EndScreenSummaryTest, TheSettingsPanelAppliesAndKeepsWhatThePlayerSets) {
    Start();
    Click("StartButton");
    StepFrames(2);
    Click("PauseButton");
    StepSeconds(0.5f);
    Click("SettingsButton");
    ASSERT_TRUE(Engine::FindActiveObject("SettingsPanel"));
    Engine::SceneObject* slider = Engine::FindActiveObject("MusicVolume");
    const Engine::Rect bar = Engine::UiCanvas::ScreenRect(*slider->GetComponent<Engine::UiRect>());
    // The press lands at nine tenths of the bar and the drag ends at its middle, so a volume of
    // 0.5 cannot come from the press alone.
    platform.Press({bar.x + bar.width * 0.9f, bar.Center().y});
    StepFrames(1);
    platform.Move({bar.x + bar.width * 0.5f, bar.Center().y});
    StepFrames(1);
    platform.Release({bar.x + bar.width * 0.5f, bar.Center().y});
    StepFrames(2);
    EXPECT_FLOAT_EQ(PlayerSettings::Current().musicVolume, 0.5f);
    // The source plays at MUSIC_VOLUME times the player's setting, and this is checked while the
    // panel is still open.
    EXPECT_FLOAT_EQ(Engine::FindActiveObject("Music")->GetComponent<Engine::AudioSource>()->volume,
                    Game::MUSIC_VOLUME * 0.5f);
    Click("ReducedMotion");
    // The file is read before the panel is closed, so each change has to be saved when it is made.
    const PlayerSettings kept = PlayerSettings::Read(PlayerSettings::SharedPath());
    EXPECT_FLOAT_EQ(kept.musicVolume, 0.5f);
    EXPECT_TRUE(kept.reducedMotion);
    Click("CloseSettingsButton");
    EXPECT_FALSE(Engine::FindActiveObject("SettingsPanel"));
    Click("ResumeButton");
    while (!controller->Started()) {
        StepFrames(1);
    }
    Engine::Camera* camera = Engine::Camera::Main();
    // Taken once the play has started, so that only a change made by the conversion can differ
    // from it.
    const float rest = camera->orthographicSize;
    auto* generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
    // One conversion is enough: the loop ends with the first point, and the camera is compared
    // straight after it.
    for (int32_t i = 0; i < generator->GeneratedVoters().Count() && controller->Score() == 0; ++i) {
        auto* voter = generator->GeneratedVoters()[i]->GetComponent<Game::Voter>();
        while (voter->GetVoterType() != Game::VoterType::PINK) {
            TapAt(voter->GetTransform().Position());
        }
    }
    EXPECT_EQ(camera->orthographicSize, rest) << "no zoom punch with reduced motion";
}

} // namespace
