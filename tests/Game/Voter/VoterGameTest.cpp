#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/UrlLinkOpener.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/Params.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"
#include "Game/Voter/VoterScene.h"
#include "Swarm/SwarmItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Game::QuorlanController;
using Game::Voter;
using Game::VoterType;

// No test of this program may start a real browser: every launch is refused unless a test records it.
bool RefuseLaunch(void*, std::string_view) {
    ADD_FAILURE() << "a test tried to start the system's browser";
    return false;
}

class VoterGame : public HeadlessFixture {
protected:
    // A sixteenth of a second is exact in binary: 64 frames of countdown, 160 of play.
    static constexpr float DT = 1.0f / 16.0f;

    void SetUp() override {
        HeadlessFixture::SetUp();
        Game::PlayedGames::MarkPlayed("Voter"); // a returning player: no first-play hint
        Engine::Browser::SetLauncher(&RefuseLaunch);
        platform.SetFrameTime(DT);
        Game::RegisterStartupHooks();
        StartScene(&Game::VoterScene::Build);
        StepFrames(1); // the pools preload
        controller = Engine::FindActiveObject("Game")->GetComponent<QuorlanController>();
        Engine::AudioMixer::ClearHistory();
    }

    void Tap(const Voter& voter) { TapAt(voter.GetTransform().Position()); }

    float Bar() { return Engine::FindActiveObject("TimeBar")->GetComponent<Engine::UiSlider>()->Value(); }

    std::vector<Voter*> Crowd() {
        std::vector<Voter*> voters;
        auto* generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
        for (int32_t i = 0; i < generator->GeneratedVoters().Count(); ++i) {
            if (SceneObject* v = generator->GeneratedVoters()[i].Get(); v && v->ActiveInHierarchy()) {
                voters.push_back(v->GetComponent<Voter>());
            }
        }
        return voters;
    }
    Voter* FirstOf(VoterType type) {
        for (Voter* v : Crowd()) {
            if (v->GetVoterType() == type) {
                return v;
            }
        }
        ADD_FAILURE() << "no voter of type " << int(type.id) << " in this crowd";
        return nullptr;
    }

    // Starts a play and waits out the countdown.
    void StartAndWaitForPlay() {
        Click("StartButton");
        while (!controller->Started()) {
            StepFrames(1);
        }
    }

    // The effects heard (one-shots), without the music.
    // The effects the voters play; the buttons' clicks and the clock's cues are left out.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& started : Engine::AudioMixer::History()) {
            if (started.oneShot && (started.clipName == "Engaged" || started.clipName == "Converted")) {
                names.push_back(started.clipName);
            }
        }
        return names;
    }

    // The effects handed out by their pool and not yet returned.
    std::vector<SceneObject*> ActiveEffects() const {
        std::vector<SceneObject*> effects;
        Engine::Transform* active =
            Engine::FindActiveObject("EffectPool")->GetTransform().FindChild("Active Items");
        for (size_t i = 0; active && i < active->ChildCount(); ++i) {
            effects.push_back(&active->GetChild(i).Owner());
        }
        return effects;
    }

    size_t LiveEffects() const {
        size_t live = 0;
        for (size_t i = 0; i < Engine::ParticleSystem::EnabledCount(); ++i) {
            live += Engine::ParticleSystem::EnabledAt(i).IsAlive() ? 1 : 0;
        }
        return live;
    }

    QuorlanController* controller = nullptr;
};

TEST_F(VoterGame, TheTitleWaitsThenTheCountdownReadsThreeTwoOneGoWhileTheCrowdArrives) {
    EXPECT_TRUE(Engine::FindActiveObject("TitleScreen"));
    StepFrames(30);
    EXPECT_EQ(Crowd().size(), 0u) << "nothing happens before the start button";
    EXPECT_FALSE(Engine::FindActiveObject("CountdownLabel"));

    Click("StartButton");
    EXPECT_FALSE(Engine::FindActiveObject("TitleScreen"));
    EXPECT_EQ(TextOf("CountdownLabel"), "3");
    EXPECT_EQ(Crowd().size(), 1u) << "one voter when the play starts, then one a frame";
    // The press frame did not count down; the release frame was the first of 64.
    std::vector<std::string> labels;
    for (int frame = 2; frame <= 63; ++frame) {
        StepFrames(1);
        EXPECT_EQ(Crowd().size(), std::min<size_t>(static_cast<size_t>(frame), 20u)) << frame;
        if (labels.empty() || labels.back() != TextOf("CountdownLabel")) {
            labels.push_back(TextOf("CountdownLabel"));
        }
        if (frame == 16 || frame == 17 || frame == 48 || frame == 49) {
            EXPECT_EQ(TextOf("CountdownLabel"), frame <= 16   ? "3"
                                                : frame == 17 ? "2"
                                                : frame == 48 ? "1"
                                                              : "Go!")
                << frame;
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "Go!"}));
    EXPECT_EQ(Crowd().size(), 20u);
    EXPECT_FALSE(controller->Started());
    StepFrames(1);
    EXPECT_TRUE(controller->Started());
    EXPECT_FALSE(Engine::FindActiveObject("CountdownLabel"));
}

TEST_F(VoterGame, TapsBeforeTheCountdownEndsAreIgnored) {
    Click("StartButton");
    StepFrames(25);
    Voter* yellow = FirstOf(VoterType::YELLOW);
    ASSERT_TRUE(yellow);
    Tap(*yellow);
    EXPECT_EQ(yellow->GetVoterType(), VoterType::YELLOW);
    EXPECT_EQ(TextOf("ScoreLabel"), "0");
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(VoterGame, EachConversionScoresOneBurstsAnEffectAndPlaysConverted) {
    StartAndWaitForPlay();
    Voter* yellow = FirstOf(VoterType::YELLOW);
    Voter* gray = FirstOf(VoterType::GRAY);
    Voter* troll = FirstOf(VoterType::TROLL);
    Voter* pink = FirstOf(VoterType::PINK);
    ASSERT_TRUE(yellow && gray && troll && pink);

    for (int i = 0; i < 4; ++i) {
        Tap(*troll);
    }
    EXPECT_EQ(TextOf("ScoreLabel"), "0");
    EXPECT_EQ(LiveEffects(), 0u);
    Tap(*troll);
    EXPECT_EQ(TextOf("ScoreLabel"), "1");
    EXPECT_EQ(LiveEffects(), 1u);
    std::vector<SceneObject*> effects = ActiveEffects();
    ASSERT_EQ(effects.size(), 1u);
    SceneObject* effect = effects[0];
    EXPECT_NE(effect->Name().find("ConvertedEffect"), std::string::npos);
    EXPECT_EQ(effect->GetTransform().Position(), troll->GetTransform().Position());

    Tap(*yellow);
    EXPECT_EQ(TextOf("ScoreLabel"), "2");
    Tap(*gray);
    EXPECT_EQ(TextOf("ScoreLabel"), "2");
    Tap(*gray);
    EXPECT_EQ(TextOf("ScoreLabel"), "3");
    EXPECT_EQ(ActiveEffects().size(), 3u) << "one for each conversion, each out for a second";
    Tap(*pink);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Engaged", "Engaged", "Engaged", "Engaged", "Converted",
                                                  "Converted", "Engaged", "Converted"}));
    StepFrames(16); // an effect goes back to its pool after a second
    EXPECT_EQ(LiveEffects(), 0u);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(ActiveEffects().empty());
}

TEST_F(VoterGame, AConversionPunchesTheCameraInAndBackWhileTheBuntingKeepsItsPlaceOnTheScreen) {
    StartAndWaitForPlay();
    Engine::Camera* camera = Engine::Camera::Main();
    SceneObject* flag = Engine::FindActiveObject("Flag6");
    ASSERT_TRUE(camera && flag);
    const Engine::Vector2 flagOnScreen = WorldToScreen(flag->GetTransform().Position());
    const float rest = camera->orthographicSize;

    Voter* yellow = FirstOf(VoterType::YELLOW);
    ASSERT_NE(yellow, nullptr);
    Tap(*yellow);
    EXPECT_LT(camera->orthographicSize, rest) << "zoomed in";
    const Engine::Vector2 during = WorldToScreen(flag->GetTransform().Position());
    EXPECT_NEAR(during.x, flagOnScreen.x, 0.5f);
    EXPECT_NEAR(during.y, flagOnScreen.y, 0.5f);

    StepFrames(8); // half a second: the punch is over
    EXPECT_EQ(camera->orthographicSize, rest);
    EXPECT_EQ(Engine::FindActiveObject("Bunting")->GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
}

TEST_F(VoterGame, WhenTheTimeIsUpTheBarIsFullTheEndScreenShowsTheScoreAndConversionsNoLongerCount) {
    StepFrames(1);
    EXPECT_EQ(TextOf("TimeLeft"), "0:30") << "the seconds left stand beside the bar";
    StartAndWaitForPlay();
    StepSeconds(10.5f);
    EXPECT_EQ(TextOf("TimeLeft"), "0:20");
    Tap(*FirstOf(VoterType::YELLOW));
    while (!controller->GameEnded()) {
        StepFrames(1);
        if (!controller->GameEnded()) {
            EXPECT_LT(Bar(), 1.0f);
        }
    }
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_EQ(TextOf("FinalScoreLabel"), "1");
    EXPECT_EQ(TextOf("TimeLeft"), "0:00");

    // Voters still take taps and play their sounds, but score nothing and burst nothing. The end
    // screen's card comes down over the whole crowd, so the voter is tapped while the card is still
    // above it: the yellow one lowest on the screen, which one tap wins.
    StepFrames(1);
    Engine::AudioMixer::ClearHistory();
    const size_t effectsBefore = LiveEffects();
    Voter* beside = nullptr;
    for (Voter* v : Crowd()) {
        if (v->GetVoterType() == VoterType::YELLOW &&
            (!beside || v->GetTransform().Position().y < beside->GetTransform().Position().y)) {
            beside = v;
        }
    }
    ASSERT_TRUE(beside);
    const int taps = beside->GetVoterType().requiredEngageCount;
    for (int i = 0; i < taps; ++i) {
        Tap(*beside);
    }
    StepFrames(8);
    EXPECT_TRUE(Engine::FindActiveObject("EndScreen"));
    EXPECT_TRUE(Engine::FindActiveObject("PlayAgainButton"));
    EXPECT_EQ(beside->GetVoterType(), VoterType::PINK);
    EXPECT_EQ(Sounds().back(), "Converted");
    EXPECT_EQ(Sounds().size(), static_cast<size_t>(taps));
    EXPECT_EQ(TextOf("ScoreLabel"), "1");
    EXPECT_EQ(TextOf("FinalScoreLabel"), "1");
    EXPECT_EQ(LiveEffects(), effectsBefore);
}

TEST_F(VoterGame, PlayAgainShowsZeroAndAnEmptyBarAtOnceAndReplacesTheWholeCrowd) {
    StartAndWaitForPlay();
    Tap(*FirstOf(VoterType::YELLOW));
    while (!controller->GameEnded()) {
        StepFrames(1);
    }
    StepFrames(8);
    std::vector<Engine::Weak<SceneObject>> old;
    for (Voter* v : Crowd()) {
        old.emplace_back(v->Owner());
    }
    ASSERT_EQ(old.size(), 20u);

    SceneObject* button = Engine::FindActiveObject("PlayAgainButton");
    Engine::Vector2 at = Engine::UiCanvas::ScreenRect(*button->GetComponent<Engine::UiRect>()).Center();
    platform.Press(at);
    StepFrames(1);
    platform.Release(at); // the click runs in the next frame's pointer step, before its frame steps
    StepFrames(1);
    EXPECT_EQ(TextOf("ScoreLabel"), "0");
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_EQ(TextOf("CountdownLabel"), "3");
    const std::vector<Voter*> now = Crowd();
    ASSERT_EQ(now.size(), 1u);
    for (const auto& v : old) {
        EXPECT_TRUE(v.Get() == &now[0]->Owner() || !v->ActiveSelf());
    }
    for (Voter* v : now) {
        EXPECT_EQ(v->EngageCount(), 0);
    }
    StepFrames(8);
    EXPECT_FALSE(Engine::FindActiveObject("EndScreen")) << "the end screen has slid away";
    StepFrames(30);
    EXPECT_EQ(Crowd().size(), 20u);
}

TEST_F(VoterGame, ASecondResetWhileTheCrowdIsStillArrivingReplacesThatPlacement) {
    // A placement gives up on a voter that finds no room in its tries; under this seed all twenty fit.
    Engine::Random::Seed(12345);
    Click("StartButton");
    controller->Reset();
    controller->Reset();
    StepFrames(40);
    EXPECT_EQ(Crowd().size(), 20u);
    auto* pool = Engine::FindActiveObject("VoterPool");
    size_t active = 0;
    for (size_t i = 0; i < pool->GetTransform().ChildCount(); ++i) {
        const Engine::Transform& container = pool->GetTransform().GetChild(i);
        if (container.Owner().Name() == "Active Items") {
            active = container.ChildCount();
        }
    }
    EXPECT_EQ(active, 20u) << "no voter of an abandoned placement is left out";
}

// Voters handed out by their pool and not yet returned.
size_t VotersOut() {
    auto* pool = Engine::FindActiveObject("VoterPool");
    for (size_t i = 0; pool && i < pool->GetTransform().ChildCount(); ++i) {
        const Engine::Transform& container = pool->GetTransform().GetChild(i);
        if (container.Owner().Name() == "Active Items") {
            return container.ChildCount();
        }
    }
    return 0;
}

TEST_F(VoterGame, AWonCrowdIsFollowedByANewOneTheScoreGoesOnAndANewPlayStopsItsPlacement) {
    StartAndWaitForPlay();
    int won = 0;
    for (Voter* v : Crowd()) {
        while (v->GetVoterType() != VoterType::PINK) {
            Tap(*v);
        }
        won += 1;
    }
    const int pinkAtStart = won - controller->Score();
    EXPECT_EQ(TextOf("ScoreLabel"), std::to_string(won - pinkAtStart));
    StepFrames(5); // the beat between crowds, then the first voter of the next
    ASSERT_GE(Crowd().size(), 1u);
    EXPECT_LT(Crowd().size(), 20u) << "the new crowd comes one voter a frame";
    for (Voter* v : Crowd()) {
        EXPECT_EQ(v->EngageCount(), 0);
    }
    StepFrames(25);
    EXPECT_EQ(Crowd().size(), 20u);
    EXPECT_EQ(VotersOut(), 20u) << "the won crowd went back to its pool";
    Voter* yellow = FirstOf(VoterType::YELLOW);
    ASSERT_TRUE(yellow);
    const int32_t before = controller->Score();
    Tap(*yellow);
    EXPECT_EQ(controller->Score(), before + 1) << "the score counts on over crowds";

    // Won again, and a new play begins while the next crowd is still arriving: only the play's own comes.
    for (Voter* v : Crowd()) {
        while (v->GetVoterType() != VoterType::PINK) {
            Tap(*v);
        }
    }
    StepFrames(8);
    controller->Reset();
    StepFrames(40);
    EXPECT_EQ(Crowd().size(), 20u);
    EXPECT_EQ(VotersOut(), 20u);
    EXPECT_EQ(controller->Score(), 0);
}

TEST_F(VoterGame, AConversionReportedWithoutItsVoterScoresWithoutAnEffect) {
    StartAndWaitForPlay();
    QuorlanController::VOTER_ENGAGED.Dispatch();
    EXPECT_EQ(TextOf("ScoreLabel"), "1");
    QuorlanController::VOTER_ENGAGED.ClearParameters();
    QuorlanController::VOTER_ENGAGED.AddParameter(Game::Params::VOTER_OBJECT, std::string("not an object"));
    QuorlanController::VOTER_ENGAGED.Dispatch();
    EXPECT_EQ(TextOf("ScoreLabel"), "2");
    EXPECT_EQ(LiveEffects(), 0u);
}

// Without game variables the game has no web site: its links are built but not shown, and nothing opens.
TEST_F(VoterGame, WithoutAWebSiteTheWebsiteButtonsAreHiddenAndOpenNothing) {
    Engine::Scene* scene = runtime->FindScene("Test");
    ASSERT_NE(scene, nullptr);
    auto find = [scene](std::string_view name) -> SceneObject* {
        for (size_t i = 0; i < scene->ObjectCount(); ++i) {
            if (scene->GetObject(i).Name() == name) {
                return &scene->GetObject(i);
            }
        }
        return nullptr;
    };
    SceneObject* link = find("WebsiteLink");
    SceneObject* button = find("WebsiteButton");
    ASSERT_NE(link, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(link->ActiveSelf());
    EXPECT_FALSE(button->ActiveSelf());

    LogCapture log;
    controller->GoToWebsite(); // refused and logged, never launched
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
    SceneObject& object = runtime->CreateObject("Link");
    auto& empty = object.AddComponent<Game::UrlLinkOpener>();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    empty.OpenUrl(); // refused and logged, never launched
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 3u);
}

TEST_F(VoterGame, AGoneControllerLeavesItsChannelsEmptyAndTheStartUpResetEmptiesThemToo) {
    EXPECT_TRUE(QuorlanController::HAS_STARTED.HasProvider());
    // The controller and the camera's zoom punch listen.
    EXPECT_EQ(QuorlanController::VOTER_ENGAGED.ListenerCount(), 2);
    Engine::Destroy(controller->Owner());
    EXPECT_FALSE(QuorlanController::HAS_STARTED.HasProvider());
    EXPECT_EQ(QuorlanController::VOTER_ENGAGED.ListenerCount(), 1);
    Engine::Destroy(*Engine::FindActiveObject("Main Camera"));
    EXPECT_EQ(QuorlanController::VOTER_ENGAGED.ListenerCount(), 0);

    struct Leftover {
        bool Answer(const Common::AnyObject&) { return true; }
        void On(const Common::Signal::ISignalParameters*) {}
    } leftover;
    QuorlanController::HAS_STARTED.RegisterProvider(
        Common::Query<Common::AnyObject, bool>::Provider::Bind<&Leftover::Answer>(&leftover));
    QuorlanController::VOTER_ENGAGED.AddListener(
        Common::Signal::Signal::SignalListener::Bind<&Leftover::On>(&leftover));
    QuorlanController::ResetStatic();
    EXPECT_FALSE(QuorlanController::HAS_STARTED.HasProvider());
    EXPECT_EQ(QuorlanController::VOTER_ENGAGED.ListenerCount(), 0);
}

TEST_F(VoterGame, AControllerWithoutItsReferencesLogsEachAndStillRuns) {
    Engine::Destroy(controller->Owner()); // so that the bare one is the only provider
    LogCapture log;
    SceneObject& object = runtime->CreateObject("Bare");
    auto& bare = object.AddComponent<QuorlanController>();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 8);
    bare.StartGame();
    bare.PlayAgain();
    StepFrames(100);
    EXPECT_TRUE(log.Messages(Engine::LogType::Exception).empty());
}

// Rapid tapping is how the game is played: a tap as the time runs out lands on no end-screen button
// while the screen slides in.
TEST_F(VoterGame, TheEndScreenTakesNoTapWhileItSlidesIn) {
    std::vector<std::string> opened;
    Engine::Browser::SetLauncher(
        [](void* list, std::string_view url) {
            static_cast<std::vector<std::string>*>(list)->emplace_back(url);
            return true;
        },
        &opened);
    // A game with a web site: its button shows with the end screen.
    Engine::Scene* scene = runtime->FindScene("Test");
    for (size_t i = 0; scene && i < scene->ObjectCount(); ++i) {
        if (scene->GetObject(i).Name() == "WebsiteButton") {
            scene->GetObject(i).SetActive(true);
        }
    }
    controller->websiteUrl = "https://lugaw.example/";
    StartAndWaitForPlay();
    while (!controller->GameEnded()) {
        StepFrames(1);
    }
    // Taps quicker than a frame, on the buttons where they are as they slide in.
    const auto quickTap = [this](const char* name) {
        SceneObject* button = Engine::FindActiveObject(name);
        ASSERT_NE(button, nullptr) << name;
        const Engine::Vector2 at =
            Engine::UiCanvas::ScreenRect(*button->GetComponent<Engine::UiRect>()).Center();
        platform.Press(at);
        platform.Release(at);
        StepFrames(1);
    };
    for (int i = 0; i < 3; ++i) {
        quickTap("WebsiteButton");
        quickTap("PlayAgainButton");
    }
    EXPECT_TRUE(controller->GameEnded()) << "a tap during the slide started a new play";
    EXPECT_TRUE(opened.empty());
    StepSeconds(0.6f);
    Click("WebsiteButton");
    EXPECT_EQ(opened.size(), 1u);
    Click("PlayAgainButton");
    EXPECT_FALSE(controller->GameEnded());
    Engine::Browser::SetLauncher(&RefuseLaunch);
}

// Taps come faster than frames: a second tap on start or play again does not start the play over.
TEST_F(VoterGame, ASecondTapOnStartOrPlayAgainDoesNotStartThePlayOver) {
    controller->StartGame();
    StepFrames(8);
    controller->StartGame();
    EXPECT_GT(controller->StartCountTimer()->GetPolledTime(), 0.0f);
    while (!controller->GameEnded()) {
        StepFrames(1);
    }
    controller->PlayAgain();
    StepFrames(8);
    controller->PlayAgain();
    EXPECT_GT(controller->StartCountTimer()->GetPolledTime(), 0.0f);
}

} // namespace

namespace {

// The voter game plays its music as the porridge game does: the calm tune on the title, the play's
// tune from the start of every play, the calm one again at the end, each change a cross-fade.
TEST_F(VoterGame, MusicFollowsThePlays) {
    auto music = [] {
        std::vector<std::string> names;
        for (const auto& started : Engine::AudioMixer::History()) {
            if (started.clipName.find("Music") != std::string::npos) {
                names.push_back(started.clipName);
            }
        }
        return names;
    };
    Engine::AudioSource* source = Engine::FindActiveObject("Music")->GetComponent<Engine::AudioSource>();
    EXPECT_EQ(source->clip->name, "VoterTitleMusic");
    EXPECT_TRUE(source->IsPlaying());
    StartAndWaitForPlay();
    while (!controller->GameEnded()) {
        StepFrames(1);
    }
    StepFrames(8);
    Click("PlayAgainButton");
    EXPECT_EQ(music(), (std::vector<std::string>{"VoterPlayMusic", "VoterTitleMusic", "VoterPlayMusic"}));
    EXPECT_GT(source->crossFadeSeconds, 0.0f);
}

} // namespace
