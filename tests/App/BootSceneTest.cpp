#include "App/BootScene.h"
#include "App/CommandLine.h"
#include "App/Monkey.h"
#include "App/Script.h"
#include "Common.Components/Comment.h"
#include "Common.Components/HierarchyColor.h"
#include "Common.Components/LockTransform.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/ScoreTable.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/QuorlanController.h"
#include "LogCapture.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BootSceneTest : public ::testing::Test {
protected:
    // Declared before the runtime that is built on it, so it is destroyed after it.
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;

    // Where the game reads its data; the checkout's unless a test gives the game a web site.
    std::string dataFolder = LUGAW_SOURCE_DATA_DIR;

    void Start(const std::string& profile, std::optional<std::string> variablesOverride = std::nullopt,
               bool canQuit = true) {
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        Engine::DataFolders::SetReadOnly(dataFolder);
        Engine::DataFolders::SetPersistent(ScratchFolder::NewFolder("boot-save"));
        // Both games have been played there: no first-play hint stands over their titles.
        Game::PlayedGames::MarkPlayed("Porridge");
        Game::PlayedGames::MarkPlayed("Voter");
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {profile, false, variablesOverride, canQuit});
        runtime->Start(App::BootScene::NAME);
        runtime->Step();
        runtime->Step(); // first-frame steps of the game's scenes
    }

    // A failing script is reported with the runner's error text, but the calling test carries on.
    int Play(const std::string& text) {
        std::string error;
        auto script = App::ParseScript(text, "test", error);
        EXPECT_TRUE(script) << error;
        std::ostringstream out;
        std::ostringstream err;
        int result = App::ScriptRunner(*runtime, platform, out).Run(*script, err);
        EXPECT_EQ(result, 0) << err.str();
        return result;
    }

    bool Played(const std::string& clipName) const {
        for (const auto& started : Engine::AudioMixer::History()) {
            if (started.clipName == clipName) {
                return true;
            }
        }
        return false;
    }

    void TearDown() override { runtime.reset(); }

    // A press and a release at the object's centre, if nothing has come over it meanwhile.
    void TapIfReachable(Engine::SceneObject& object) {
        Engine::Vector2 at = App::ScriptRunner::ScreenCentre(object);
        if (!runtime->IsUnderPointer(object, at)) {
            return;
        }
        platform.Press(at);
        runtime->Step();
        platform.Release(at);
        runtime->Step();
    }
};

// A copy of the game's data whose game variables give the game a web site at `address`.
std::string DataWithWebsite(const std::string& address) {
    const std::filesystem::path folder = ScratchFolder::NewFolder("website-data");
    std::filesystem::copy(LUGAW_SOURCE_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    std::ifstream in(folder / "GameVariables.xml");
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string empty = "<Entry key=\"WebsiteAddress\" value=\"\"/>";
    const size_t at = xml.find(empty);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        xml.replace(at, empty.size(), "<Entry key=\"WebsiteAddress\" value=\"" + address + "\"/>");
    }
    std::ofstream(folder / "GameVariables.xml", std::ios::trunc) << xml;
    return folder.string();
}

bool CountLaunch(void* context, std::string_view) {
    ++*static_cast<int*>(context);
    return true;
}

TEST_F(BootSceneTest, LeavingAGameClosesItsScenesAndShowsTheChooserAgain) {
    Start("");
    Play("tap Choose.Porridge\nframes 2\nexpect TitleScreen active true\n");
    // The choice clicks, on a source that is not hidden with the chooser, so the click plays out.
    EXPECT_TRUE(Played("Click"));
    EXPECT_TRUE(Engine::FindActiveObject("ChooserSound"));
    EXPECT_TRUE(App::BootScene::IsGameRunning());
    ASSERT_TRUE(App::BootScene::BackToChooser());
    runtime->Step();
    EXPECT_EQ(runtime->FindScene("Porridge"), nullptr);
    EXPECT_EQ(runtime->FindScene("Shared"), nullptr);
    EXPECT_NE(runtime->FindScene("Boot"), nullptr);
    EXPECT_FALSE(App::BootScene::IsGameRunning());
    EXPECT_FALSE(App::BootScene::BackToChooser()); // at the chooser there is nothing to go back from
    // The game can be chosen again, fresh.
    Play("expect Chooser active true\ntap Choose.Porridge\nframes 2\nexpect TitleScreen active true\n"
         "expect ScoreLabel text 0\n");
}

TEST_F(BootSceneTest, EscAndMAreTheScenesOwnAndThePageHasNoQuit) {
    for (const bool canQuit : {true, false}) {
        Start("", std::nullopt, canQuit);
        // Esc leaves a title for the chooser and M mutes, headless as in the window and the page.
        Play("tap Choose.Voter\nframes 2\nkey Escape\nframes 2\nexpect Chooser active true\n"
             "expect MuteButton sprite Ui/SoundOn\nkey M\nexpect MuteButton sprite Ui/SoundOff\nkey M\n");
        Engine::SceneObject* quit = App::ScriptRunner::Find("QuitGameButton", false);
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(quit->ActiveSelf(), canQuit);
        // Where the game cannot close itself, Esc at the chooser asks nothing.
        Play("frames 2\nkey Escape\nframes 2\nexpect QuitConfirm active " +
             std::string(canQuit ? "true" : "false") + "\n");
        runtime.reset();
    }
}

TEST_F(BootSceneTest, ServingsSoundAsTheyShould) {
    Start("Porridge");
    Play("tap StartButton\nwait 4.2\ntap Source.PaperBowl\ntap Source.Lugaw\ntap Source.Kalamansi\n"
         "drag Bowl *Customer*\nexpect ScoreLabel text 1\n");
    EXPECT_TRUE(Played("Valid"));
    EXPECT_TRUE(Played("CorrectBowl"));
    // Absence has to be tested here, before the second script adds its own sounds to the history.
    EXPECT_FALSE(Played("WrongBowl"));
    Play("wait 3\ntap Source.PaperBowl\ntap Source.PaperBowl\ntap Source.Lugaw\ndrag Bowl *Customer*\n"
         "tap Source.PaperBowl\ndrag Bowl TrashBin\n");
    EXPECT_TRUE(Played("Invalid"));
    EXPECT_TRUE(Played("Discard"));
}

TEST_F(BootSceneTest, GameVariablesSwitchTheScenesAndAnOverrideSetChangesThem) {
    dataFolder = DataWithWebsite("https://lugaw.example/");
    const struct {
        std::optional<std::string> variablesOverride;
        bool websiteButton;
        bool frameRate;
    } cases[] = {{std::nullopt, true, false}, {"Kiosk", false, false}, {"Debug", true, true}};
    for (const auto& c : cases) {
        Start("Voter", c.variablesOverride);
        Engine::SceneObject* website = App::ScriptRunner::Find("WebsiteButton", false);
        ASSERT_NE(website, nullptr);
        EXPECT_EQ(website->ActiveSelf(), c.websiteButton) << c.variablesOverride.value_or("defaults");
        EXPECT_EQ(App::ScriptRunner::Find("FrameRate", false) != nullptr, c.frameRate)
            << c.variablesOverride.value_or("defaults");
        runtime.reset();
    }
}

TEST_F(BootSceneTest, NotesAndPlaceholdersOfTheScenesAreGoneOnceTheyRun) {
    Start("");
    for (const char* name : {"Boot", "Chooser"}) {
        Engine::SceneObject* object = App::ScriptRunner::Find(name, false);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetComponent<Common::Comment>(), nullptr) << name;
        EXPECT_EQ(object->GetComponent<Common::HierarchyColor>(), nullptr) << name;
    }
    EXPECT_EQ(App::ScriptRunner::Find("BannerPlaceholder", false), nullptr);
    for (const char* profile : {"Porridge", "Voter"}) {
        App::BootScene::RunProfile(profile);
        runtime->Step();
        runtime->Step();
        Engine::SceneObject* game = App::ScriptRunner::Find("Game", false);
        ASSERT_NE(game, nullptr) << profile;
        EXPECT_EQ(game->GetComponent<Common::Comment>(), nullptr) << profile;
        // The colour tag is gone by the end of the first frame; the camera keeps its marker.
        EXPECT_EQ(game->GetComponent<Common::HierarchyColor>(), nullptr) << profile;
        Engine::SceneObject* camera = App::ScriptRunner::Find("Main Camera", false);
        ASSERT_NE(camera, nullptr) << profile;
        EXPECT_NE(camera->GetComponent<Common::LockTransform>(), nullptr) << profile;
        // The end screen's board is made when its screen first shows; its note goes then.
        Engine::SceneObject* board = App::ScriptRunner::Find("EndScoreBoard", false);
        ASSERT_NE(board, nullptr) << profile;
        EXPECT_EQ(board->ActiveInHierarchy(), board->GetComponent<Common::Comment>() == nullptr) << profile;
    }
}

TEST_F(BootSceneTest, AboutShowsTheGamesAndTheVersionAndClosesByButtonShadeOrEsc) {
    Start("");
    int launches = 0;
    Engine::Browser::SetLauncher(&CountLaunch, &launches);
    Play("tap AboutButton\nexpect AboutPanel active true\n"
         "expect AboutVersion text " +
         App::VersionText() +
         "\n"
         // The card rises into place and stays open under a tap on it.
         "wait 0.5\ntap AboutMaking\nexpect AboutPanel active true\n"
         "tap CloseAboutButton\nexpect AboutPanel active false\n"
         // A tap on the shade beside the card closes it too.
         "tap AboutButton\npress 20 20\nrelease 20 20\nexpect AboutPanel active false\n"
         // Esc closes it and asks nothing; the next Esc asks.
         "tap AboutButton\nkey Escape\nwait 0.2\nexpect AboutPanel active false\nexpect QuitConfirm active "
         "false\n"
         "key Escape\nwait 0.2\nexpect QuitConfirm active true\nkey Escape\nwait 0.2\n"
         // By keys: the ring starts on Done, and Enter closes the panel.
         "tap AboutButton\nkey Tab\nexpect CloseAboutButton focus true\nkey Return\nwait 0.2\n"
         "expect AboutPanel active false\n");
    // Without a web site configured the panel has no link, and nothing opened an address.
    EXPECT_FALSE(App::ScriptRunner::Find("AboutWebsiteButton", false)->ActiveSelf());
    EXPECT_EQ(launches, 0);
}

// A configured https address shows the web-site links and they open it; an address that is not https is
// refused once, with a message naming the game variable, and shows none.
TEST_F(BootSceneTest, WebSiteLinksShowOnlyForAConfiguredHttpsAddress) {
    const struct {
        const char* address;
        bool shown;
    } cases[] = {
        {"https://lugaw.example/play", true}, {"http://lugaw.example/", false}, {"javascript:x", false}};
    for (const auto& c : cases) {
        dataFolder = DataWithWebsite(c.address);
        std::vector<std::string> opened;
        LogCapture log;
        Start("");
        Engine::Browser::SetLauncher(
            [](void* list, std::string_view url) {
                static_cast<std::vector<std::string>*>(list)->emplace_back(url);
                return true;
            },
            &opened);
        Play("tap AboutButton\nexpect AboutWebsiteButton active " + std::string(c.shown ? "true" : "false") +
             "\n");
        if (c.shown) {
            Play("tap AboutWebsiteButton\ntap CloseAboutButton\ntap Choose.Voter\nframes 2\ntap "
                 "WebsiteLink\n");
            const Engine::Transform* caption =
                App::ScriptRunner::Find("WebsiteLink")->GetTransform().FindChild("Caption");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->Owner().GetComponent<Engine::UiText>()->text, "lugaw.example");
            EXPECT_EQ(opened, (std::vector<std::string>{c.address, c.address})) << c.address;
        } else {
            Play("tap CloseAboutButton\ntap Choose.Voter\nframes 2\nexpect WebsiteLink active false\n"
                 "expect WebsiteButton active false\n");
            EXPECT_TRUE(opened.empty()) << c.address;
            // Read once by About and once by the voter game.
            EXPECT_EQ(log.Count(Engine::LogType::Error,
                                "The game variable WebsiteAddress is not a well-formed "
                                "https address: no web-site link is shown."),
                      2)
                << c.address;
        }
        runtime.reset();
    }
}

// Whatever opens a web address follows ShowWebsiteButton and the configured address: every tappable thing on
// the title screen (each in a fresh game, since one of them leaves the title) and then on the end screen is
// tapped.
TEST_F(BootSceneTest, NothingOnTheVoterScreensOpensAWebAddressUnderTheKioskOverrideOrWithoutASite) {
    const struct {
        const char* address;
        std::optional<std::string> variablesOverride;
        bool opens;
    } cases[] = {{"https://lugaw.example/", std::nullopt, true},
                 {"https://lugaw.example/", "Kiosk", false},
                 {"", std::nullopt, false}};
    for (const auto& c : cases) {
        dataFolder = DataWithWebsite(c.address);
        int launches = 0;
        // Each runtime has its launcher; a headless one logs unless told otherwise.
        auto start = [&] {
            Start("Voter", c.variablesOverride);
            Engine::Browser::SetLauncher(&CountLaunch, &launches);
        };
        start();
        const size_t titleTargets = App::Monkey::TapTargets().size();
        ASSERT_GE(titleTargets, 1u); // the start button at least
        for (size_t t = 0; t < titleTargets; ++t) {
            TapIfReachable(*App::Monkey::TapTargets()[t]);
            runtime.reset();
            start();
        }
        App::ScriptRunner::Find("StartButton")->GetComponent<Engine::UiButton>()->Click();
        auto* controller = App::ScriptRunner::Find("Game")->GetComponent<Game::QuorlanController>();
        for (int frame = 0; frame < 3600 && !controller->GameEnded(); ++frame) {
            runtime->Step();
        }
        for (int frame = 0; frame < 120; ++frame) {
            runtime->Step(); // the end screen slides in
        }
        for (Engine::SceneObject* target : App::Monkey::TapTargets()) {
            TapIfReachable(*target);
        }
        EXPECT_EQ(launches > 0, c.opens) << c.variablesOverride.value_or("defaults") << ": " << launches;
        runtime.reset();
    }
}

} // namespace

// The high-score screen opens on the game run last (the first game while none has run this session), and
// a tab shows its game's board alone, the selected tab marked by more than its colour.
TEST_F(BootSceneTest, HighScoresOpenOnTheGameRunLastAndTheirTabsSwitchBoards) {
    Start("");
    Game::ScoreTable::EnterShared("Porridge", "Ann", 5, "2026-01-02");
    Game::ScoreTable::EnterShared("Voter", "Ben", 9, "2026-01-03");
    const auto expectShown = [&](const std::string& game, const std::string& best) {
        SCOPED_TRACE(game);
        Play("expect ScorePanel active true\nexpect ScoreBoard.1.Name text " + best + "\n");
        EXPECT_EQ(App::ScriptRunner::Find("ScoreBoard.2.Row"), nullptr) << "the other game's play is hidden";
        for (const std::string tab : {"Porridge", "Voter"}) {
            Engine::SceneObject* button = App::ScriptRunner::Find("ScoresFilter." + tab);
            ASSERT_NE(button, nullptr) << tab;
            const bool selected = tab == game;
            Engine::Transform* pointer = button->GetTransform().FindChild("Selected");
            ASSERT_NE(pointer, nullptr) << tab;
            EXPECT_EQ(pointer->Owner().ActiveSelf(), selected) << tab;
            auto* caption =
                button->GetTransform().FindChild("Caption")->Owner().GetComponent<Engine::UiText>();
            EXPECT_EQ(caption->bold, selected) << tab;
            const float height = button->GetComponent<Engine::UiRect>()->size.y;
            EXPECT_EQ(height, selected ? 78.0f : 62.0f) << tab;
        }
        const char* title = game == "Porridge" ? "Lugaw Stall" : "Win the Crowd";
        EXPECT_EQ(App::ScriptRunner::Find("ScoresGameTitle")->GetComponent<Engine::UiText>()->text, title);
    };
    Play("tap ScoresButton\n");
    expectShown("Porridge", "Ann");
    Play("tap ScoresFilter.Voter\n");
    expectShown("Voter", "Ben");
    Play("tap ScoresFilter.Porridge\n");
    expectShown("Porridge", "Ann");
    // Left on the voter's tab and opened again, with no game run since: the first game's board.
    Play("tap ScoresFilter.Voter\ntap CloseScoresButton\ntap ScoresButton\n");
    expectShown("Porridge", "Ann");
    const struct {
        const char* card;
        const char* game;
        const char* best;
    } runs[] = {{"Choose.Voter", "Voter", "Ben"}, {"Choose.Porridge", "Porridge", "Ann"}};
    for (const auto& run : runs) {
        Play(std::string("tap CloseScoresButton\ntap ") + run.card +
             "\nframes 2\nkey Escape\nframes 2\nexpect Chooser active true\ntap ScoresButton\n");
        expectShown(run.game, run.best);
    }
}
