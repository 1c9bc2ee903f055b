/*
 * Checks what a voter is and how it answers a tap, first through its plain types and clip lookup,
 * then through one live Voter in a small scene. VoterTest builds that scene with a collider for
 * the pointer to hit, an animator to show the look, and a stub that answers the HAS_STARTED query.
 * Taps are injected as pointer events and take effect as frames are stepped; their results are
 * read from the voter, the sound log and the VOTER_ENGAGED watcher. Init hands the voter its type
 * and clips, and a test that reuses the voter calls it again to start afresh.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"
#include "SignalWatcher.h"

#include "CommonCore/Registrations.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tween.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/SpriteAnimationClips.h"
#include "Game/Shared/SpriteClipAnimator.h"
#include "Game/Voter/Params.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterClipSetPool.h"
#include "Game/Voter/VoterType.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using Game::Voter;
using Game::VoterClipSet;
using Game::VoterType;

TEST(VoterTypeTest, TheFourTypesTheirCountsAndEqualityById) {
    struct Case {
        VoterType type;
        uint8_t id;
        uint8_t taps;
    };
    // Listed in id order, because the loop compares them with VoterType::ALL by index. Pink needs
    // no taps, as a pink voter is already won over.
    const Case cases[] = {{VoterType::PINK, 0, 0},
                          {VoterType::GRAY, 1, 2},
                          {VoterType::YELLOW, 2, 1},
                          {VoterType::TROLL, 3, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(VoterType::ALL[i].id, cases[i].id);
        EXPECT_EQ(VoterType::ALL[i].requiredEngageCount, cases[i].taps);
        EXPECT_EQ(cases[i].type.GetHashCode(), std::hash<uint8_t>{}(cases[i].id));
    }
    // One byte for the id and one for the tap count.
    static_assert(sizeof(VoterType) == 2);
    // Equality looks at the id alone.
    const VoterType grayWithOtherCount{1, 9};
    EXPECT_EQ(grayWithOtherCount, VoterType::GRAY);
    EXPECT_NE(VoterType::GRAY, VoterType::YELLOW);
    EXPECT_TRUE(VoterType::GRAY.Equals(std::any(grayWithOtherCount)));
    // The any holds an int here, so it is unequal although Gray's id is also 1; an empty any is
    // unequal too.
    EXPECT_FALSE(VoterType::GRAY.Equals(std::any(1)));
    EXPECT_FALSE(VoterType::GRAY.Equals(std::any()));
    std::unordered_set<VoterType> set(VoterType::ALL.begin(), VoterType::ALL.end());
    EXPECT_EQ(set.size(), 4u);
    // Found although its count is 9 and not 2, because the hash, like equality, is made from the
    // id alone.
    EXPECT_EQ(set.count(grayWithOtherCount), 1u);
}

TEST(VoterClipSetTest, LooksUpByTypeAndAPoolDrawsEachSetEvenly) {
    const VoterClipSet set{{"p", "g", "y", "t"}};
    EXPECT_EQ(set.GetClip(VoterType::YELLOW), "y");
    EXPECT_EQ(set.GetClip(VoterType::TROLL), "t");
    EXPECT_EQ(VoterClipSet{{"p"}}.GetClip(VoterType::TROLL), "") << "a short set gives an empty name";

    Game::VoterClipSetPool pool{{VoterClipSet{{"a"}}, VoterClipSet{{"b"}}, VoterClipSet{{"c"}}}};
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform);
    Engine::Random::Seed(3);
    std::array<int, 3> drawn{};
    for (int i = 0; i < 3000; ++i) {
        // The one-letter names "a", "b" and "c" become the indexes 0, 1 and 2.
        drawn[static_cast<size_t>(pool.GetRandom().clips[0][0] - 'a')]++;
    }
    // An even draw gives about 1000 of each. The standard deviation is about 26, so the limits lie
    // almost four deviations away, and the fixed seed keeps the result the same from run to run.
    for (int n : drawn) {
        EXPECT_GT(n, 900);
        EXPECT_LT(n, 1100);
    }
    // An empty pool gives a set without clips instead of failing.
    EXPECT_TRUE(Game::VoterClipSetPool{}.GetRandom().clips.empty());
}

// Answers QuorlanController::HAS_STARTED as the test says, as the controller would.
class StartedStub : public Engine::Component {
public:
    bool started = true;

protected:
    // The provider is bound to this component and held by its registrations, so it goes when the
    // component is destroyed. The test without an answer to HAS_STARTED relies on that.
    void OnCreated() override {
        registrations.Provide(
            Game::QuorlanController::HAS_STARTED,
            Common::Query<Common::AnyObject, bool>::Provider::Bind<&StartedStub::Answer>(this));
    }

private:
    // Reads the field at the time of the query, so a test can switch it between two taps.
    bool Answer(const Common::AnyObject&) { return started; }
    Common::Registrations registrations;
};

// The sound ids asked for, in order.
class SoundLog {
public:
    // The listener is bound to this address, so the log has to stay where it was built; the
    // fixture constructs it in place with emplace.
    SoundLog() {
        registrations.Add(
            Game::CommonSignals::PLAY_SOUND_EFFECT,
            Common::Signal::TypedSignal<Game::PlaySoundEffect>::SignalListener::Bind<&SoundLog::On>(this));
    }
    std::vector<std::string> ids;

private:
    void On(const Game::PlaySoundEffect& sound) { ids.push_back(sound.id); }
    Common::Registrations registrations;
};

// Builds four clips of one frame each. The frame is the sheet's size before its sprite is added,
// which gives Look.Pink 0 and Look.Troll 3, so the clip has to be pushed before the sprite. Sprite
// and clip share a name, which lets Shown() tell from the sprite which clip is playing.
std::shared_ptr<Game::SpriteAnimationClips> LookClips() {
    auto sheet = std::make_shared<Game::SpritesSource>();
    auto clips = std::make_shared<Game::SpriteAnimationClips>();
    auto texture = std::make_shared<Engine::Texture>("Sheet", 4, 4);
    for (const char* name : {"Look.Pink", "Look.Gray", "Look.Yellow", "Look.Troll"}) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        clips->clips.push_back({name, {static_cast<int32_t>(sheet->sprites.size())}});
        sheet->sprites.push_back(sprite);
    }
    clips->source = sheet;
    return clips;
}

// In the order of the type ids, since GetClip takes the name at the type's id: Yellow, id 2, gives
// "Look.Yellow".
const VoterClipSet LOOK{{"Look.Pink", "Look.Gray", "Look.Yellow", "Look.Troll"}};

class VoterTest : public HeadlessFixture {
protected:
    // Divides the pop's times into whole frames: 0.15 s of growing is 6 frames and 0.075 s of
    // shrinking is 3.
    static constexpr float DT = 0.025f;

    void SetUp() override {
        HeadlessFixture::SetUp();
        platform.SetFrameTime(DT);
        StartScene([this](Engine::Scene& scene) {
            stub = &scene.CreateObject("Flow").AddComponent<StartedStub>();
            Engine::SceneObject& object = scene.CreateObject("Voter");
            object.AddComponent<Engine::BoxCollider3D>().size = {0.8f, 1.0f, 0.2f};
            auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
            auto& animator = object.AddComponent<Game::SpriteClipAnimator>();
            animator.clips = LookClips();
            animator.spriteRenderer = renderer;
            animator.looping = true;
            voter = &object.AddComponent<Voter>();
            voter->spriteClipAnimator = animator;
        });
        // WorldToScreen needs a main camera to turn the voter's world position into a screen point
        // that hits its collider.
        AddMainCamera();
        // After the start-up hooks, which empty the channels.
        sounds.emplace();
        // Records the name of the voter object sent with the signal, so a report reads
        // "VoterEngaged(Voter)".
        engaged.Watch(Game::QuorlanController::VOTER_ENGAGED, "VoterEngaged",
                      [](const Common::Signal::ISignalParameters* p) {
                          std::string name = "none";
                          p->GetParameter<Engine::SceneObject*>(Game::Params::VOTER_OBJECT)
                              .Match([&](Engine::SceneObject* o) { name = o->Name(); });
                          return name;
                      });
    }

    // The voter stands at the origin. A tap takes two frames, 0.05 s, which counts towards any pop
    // in progress.
    void Tap() { TapAt({0, 0, 0}); }
    std::string Shown() {
        const auto* renderer = voter->Owner().GetComponent<Engine::SpriteRenderer>();
        return renderer->sprite ? renderer->sprite->name : "none";
    }
    float Scale() const { return voter->GetTransform().LocalScale().x; }

    StartedStub* stub = nullptr;
    Voter* voter = nullptr;
    SignalWatcher engaged;
    std::optional<SoundLog> sounds;
};

TEST_F(VoterTest, EachTypeConvertsOnItsOwnTapReportingItOnceAndPlayingConvertedForThatTapOnly) {
    struct Case {
        VoterType type;
        int taps;
    };
    const Case cases[] = {{VoterType::YELLOW, 1}, {VoterType::GRAY, 2}, {VoterType::TROLL, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        // The same voter serves all the cases; Init turns it back from pink and sets its count to
        // zero.
        voter->Init(c.type, LOOK);
        sounds->ids.clear();
        engaged.Clear();
        // Stops one tap short of converting: Troll gets four taps here, Yellow none.
        for (int i = 1; i < c.taps; ++i) {
            Tap();
            EXPECT_EQ(voter->GetVoterType(), c.type);
            EXPECT_EQ(voter->EngageCount(), i);
        }
        EXPECT_TRUE(engaged.Fired().empty());
        Tap();
        EXPECT_EQ(voter->GetVoterType(), VoterType::PINK);
        EXPECT_EQ(engaged.Fired(), std::vector<std::string>{"VoterEngaged(Voter)"});
        // One "Engaged" for each tap before the last, so Yellow's list is "Converted" alone and
        // Troll's has four before it.
        std::vector<std::string> expected(static_cast<size_t>(c.taps - 1), "Engaged");
        expected.push_back("Converted");
        EXPECT_EQ(sounds->ids, expected);
        StepFrames(1);
        EXPECT_EQ(Shown(), "Look.Pink") << "the pink clip plays from the frame after the tap";
        // Once pink, taps are ignored.
        Tap();
        EXPECT_EQ(sounds->ids.size(), expected.size());
        EXPECT_EQ(engaged.Fired().size(), 1u);
    }
}

TEST_F(VoterTest, TapsBeforeTheTimedPlayAndTapsOnAPinkVoterDoNothingAtAll) {
    voter->Init(VoterType::YELLOW, LOOK);
    // The two taps part the two reasons to ignore one: first a voter that could be won over before
    // the play has started, then a pink voter once it has.
    stub->started = false;
    Tap();
    voter->Init(VoterType::PINK, LOOK);
    stub->started = true;
    Tap();
    EXPECT_EQ(voter->EngageCount(), 0);
    EXPECT_TRUE(sounds->ids.empty());
    EXPECT_TRUE(engaged.Fired().empty());
    EXPECT_EQ(Engine::Tween::RunningCount(), 0u) << "no pop";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(VoterTest, ATapPopsTheVoterToOneAndAHalfWithACubicEaseInThenBack) {
    voter->Init(VoterType::TROLL, LOOK);
    // PressAt is used instead of Tap, whose second frame would already move the tween on. The
    // button is never released, so the press alone sets off the pop.
    PressAt({0, 0, 0}); // the tween starts in this frame's pointer step
    StepFrames(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    StepFrames(3); // 0.075 s: half the grow time, an eighth of the way with t cubed
    EXPECT_NEAR(Scale(), 1.0f + 0.5f * 0.125f, 1e-4f);
    StepFrames(3); // 0.15 s
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    StepFrames(3); // 0.075 s back
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Engine::Tween::RunningCount(), 0u);
}

TEST_F(VoterTest, ATapDuringAPopStartsItOverAndInitDropsAPopInProgress) {
    voter->Init(VoterType::TROLL, LOOK);
    Tap();
    StepFrames(2);
    Tap();
    // The second tap comes while the voter is already larger than 1. A pop that grew by a half
    // from there would pass 1.5, which the largest scale seen would show. The 20 frames, 0.5 s,
    // outlast the 0.225 s of a whole pop.
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        StepFrames(1);
        largest = std::max(largest, Scale());
    }
    EXPECT_LE(largest, 1.5f + 1e-5f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(voter->EngageCount(), 2);

    Tap();
    StepFrames(3);
    EXPECT_GT(Scale(), 1.0f);
    voter->Init(VoterType::GRAY, LOOK);
    // Checked before another frame is stepped: Init itself puts the scale back.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(voter->EngageCount(), 0);
    StepFrames(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Shown(), "Look.Gray");
}

TEST_F(VoterTest, AtCreationAVoterIsGrayWithoutAClipAndAMissingAnimatorIsLogged) {
    Engine::SceneObject& object = runtime->CreateObject("Bare");
    // Starts before the component is added, because the error is logged during AddComponent.
    LogCapture log;
    Voter& bare = object.AddComponent<Voter>();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(bare.GetVoterType(), VoterType::GRAY);
    bare.Init(VoterType::YELLOW, LOOK); // carries on without an animator
    EXPECT_EQ(bare.GetVoterType(), VoterType::YELLOW);
}

TEST_F(VoterTest, WithoutAnyoneAnsweringHasStartedATapFailsWithTheQuerysError) {
    LogCapture log;
    // Takes the provider of HAS_STARTED away together with the stub.
    Engine::Destroy(stub->Owner());
    voter->Init(VoterType::YELLOW, LOOK);
    Tap();
    EXPECT_EQ(log.Count(Engine::LogType::Exception, "Provider was not specified yet"), 1);
    // The error reaches the log without ending the test, and the count stays at zero because the
    // query fails before the tap is counted.
    EXPECT_EQ(voter->EngageCount(), 0);
}

} // namespace
