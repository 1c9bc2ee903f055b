/*
 * Checks how a crowd is placed at random inside a camera-sized area, using a small scene of one
 * camera, one pool, one generator and a bare object that runs the placement routine. The fixture's
 * Start builds that scene from a set of settings and must come before a test uses the generator or
 * the starter. A test then starts the routine, which places its first voter at once and one more
 * in each later frame, and reads the result from the generator's list and the pool's counts.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/PrefabManager.h"
#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Shared/SpriteClipAnimator.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"
#include "Swarm/SwarmItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Game::VoterGenerator;

// Shared by the box each voter carries and by the generator's default collider size, so the
// clearance the generator works out fits the boxes it is tested against.
constexpr Vector3 VOTER_SIZE{0.8f, 1.0f, 0.2f};

// One look, with a one-frame clip per type.
std::shared_ptr<Game::SpriteAnimationClips> Clips() {
    // The keys must match the names in the clip set that Start gives the generator.
    auto clips = std::make_shared<Game::SpriteAnimationClips>();
    clips->source = std::make_shared<Game::SpritesSource>();
    clips->clips = {{"Pink", {0}}, {"Gray", {0}}, {"Yellow", {0}}, {"Troll", {0}}};
    return clips;
}

// Run by the template for a voter the pool builds. The renderer and animator are added before the
// Voter, because the references set here need them to exist already.
void BuildVoter(SceneObject& root) {
    root.AddComponent<SwarmItem>();
    root.AddComponent<Engine::BoxCollider3D>().size = VOTER_SIZE;
    auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
    auto& animator = root.AddComponent<Game::SpriteClipAnimator>();
    animator.clips = Clips();
    animator.spriteRenderer = renderer;
    root.AddComponent<Game::Voter>().spriteClipAnimator = animator;
}

// Starts generators on its own object, as the game's controller does.
class Starter : public Engine::Component {
public:
    // The routine runs up to its first wait inside this call, so a test can look for the first
    // voter without stepping a frame. It belongs to this object, not to the generator passed in.
    Engine::RoutineId Start(VoterGenerator& generator) { return StartRoutine(generator.Generate()); }
};

class VoterGeneratorTest : public HeadlessFixture {
protected:
    // The defaults describe an uncapped pool and a crowd of 20 on a 9 to 16 area; a test changes
    // just the values it is about.
    struct Settings {
        float halfHeight = 5.0f;
        Vector3 cameraAt{0, 0, -10};
        int32_t ratioWidth = 9;
        int32_t ratioHeight = 16;
        int32_t count = 20;
        Vector3 colliderSize = VOTER_SIZE;
        // Goes to the pool as its item limit. Zero sets no limit, since a crowd of 20 still
        // arrives with it.
        int32_t maxActive = 0;
        bool withReferences = true;
    };

    void Start(const Settings& s) {
        StartScene([&](Engine::Scene& scene) {
            SceneObject& cameraObject = scene.CreateObject("Camera");
            cameraObject.GetTransform().SetPosition(s.cameraAt);
            auto& camera = cameraObject.AddComponent<Engine::Camera>();
            camera.orthographicSize = s.halfHeight;
            camera.isMain = true;
            SceneObject& poolObject = scene.CreateObject("Pool");
            auto& items = poolObject.AddComponent<Common::SelfManagingSwarmItemManager>();
            PrefabItem item;
            item.prefab = &voterTemplate;
            item.maxItemCount = s.maxActive;
            items.itemPrefabs.push_back(item);
            auto& prefabs = poolObject.AddComponent<Common::PrefabManager>();
            prefabs.itemManager = items;
            generator = &scene.CreateObject("Generator").AddComponent<VoterGenerator>();
            // Without this block the generator has no pool, camera or clip sets, which is the
            // state the missing-references test needs.
            if (s.withReferences) {
                generator->pool = prefabs;
                generator->referenceCamera = camera;
                generator->clipSetPool = std::make_shared<Game::VoterClipSetPool>(
                    Game::VoterClipSetPool{{Game::VoterClipSet{{"Pink", "Gray", "Yellow", "Troll"}}}});
            }
            generator->aspectRatioWidth = s.ratioWidth;
            generator->aspectRatioHeight = s.ratioHeight;
            generator->count = s.count;
            generator->voterColliderSize = s.colliderSize;
            starter = &scene.CreateObject("Starter").AddComponent<Starter>();
        });
        // The new components get a frame to start up before a test reads the area or begins a
        // placement.
        StepFrames(1);
    }

    // Skips entries whose object is gone or inactive, so the result can be shorter than the
    // generator's own list.
    std::vector<SceneObject*> ActiveVoters() const {
        std::vector<SceneObject*> voters;
        for (int32_t i = 0; i < generator->GeneratedVoters().Count(); ++i) {
            if (SceneObject* v = generator->GeneratedVoters()[i].Get(); v && v->ActiveInHierarchy()) {
                voters.push_back(v);
            }
        }
        return voters;
    }

    Engine::ObjectTemplate voterTemplate{"Voter", &BuildVoter};
    // Both point at components the scene owns. They are null until Start runs, and each later
    // Start replaces them.
    VoterGenerator* generator = nullptr;
    Starter* starter = nullptr;
};

TEST_F(VoterGeneratorTest, ThePlacementAreaIsCentredOnTheOriginAndSizedByTheCameraAndRatio) {
    struct Case {
        float halfHeight;
        Vector3 cameraAt;
        int32_t ratioWidth, ratioHeight;
        float w, h;
    };
    // The last two numbers are half extents. The half height is the camera's less 0.1, and the
    // half width is that times the ratio: 5.0 gives 4.9, and 4.9 * 9 / 16 gives 2.75625.
    const Case cases[] = {
        {5.0f, {0, 0, -10}, 9, 16, 2.75625f, 4.9f},
        {4.8f, {0, 0, -10}, 9, 16, 2.64375f, 4.7f},
        {5.0f, {3, -2, -10}, 9, 16, 2.75625f, 4.9f}, // wherever the camera stands
        {5.0f, {0, 0, -10}, 3, 4, 3.675f, 4.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        SetUp();
        Settings s;
        s.halfHeight = c.halfHeight;
        s.cameraAt = c.cameraAt;
        s.ratioWidth = c.ratioWidth;
        s.ratioHeight = c.ratioHeight;
        Start(s);
        EXPECT_NEAR(generator->Min().x, -c.w, 1e-5f);
        EXPECT_NEAR(generator->Max().x, c.w, 1e-5f);
        EXPECT_NEAR(generator->Min().y, -c.h, 1e-5f);
        EXPECT_NEAR(generator->Max().y, c.h, 1e-5f);
        // Half of the collider's height of 1.0.
        EXPECT_FLOAT_EQ(generator->Radius(), 0.5f);
        TearDown();
    }
}

TEST_F(VoterGeneratorTest, PlacesOneVoterAFrameInsideTheAreaAndNoTwoOverlap) {
    Start({});
    starter->Start(*generator);
    EXPECT_EQ(ActiveVoters().size(), 1u) << "the first voter is placed when the routine starts";
    for (size_t placed = 2; placed <= 20; ++placed) {
        StepFrames(1);
        ASSERT_EQ(ActiveVoters().size(), placed);
    }
    // Frames beyond the twentieth voter show that placement stops at the count.
    StepFrames(3);
    const std::vector<SceneObject*> voters = ActiveVoters();
    ASSERT_EQ(voters.size(), 20u);
    // A set drops repeats, so a voter handed out twice would make it smaller than 20.
    std::set<SceneObject*> distinct(voters.begin(), voters.end());
    EXPECT_EQ(distinct.size(), 20u);
    // No voter stands within another's clearance: the circle of the radius around its spot meets no
    // other voter's box (boxes may still meet at their corners, where the circle does not reach).
    for (size_t i = 0; i < voters.size(); ++i) {
        const Vector3 p = voters[i]->GetTransform().Position();
        EXPECT_GE(p.x, generator->Min().x);
        EXPECT_LE(p.x, generator->Max().x);
        EXPECT_GE(p.y, generator->Min().y);
        EXPECT_LE(p.y, generator->Max().y);
        EXPECT_EQ(p.z, 0.0f);
        for (size_t j = 0; j < voters.size(); ++j) {
            if (i != j) {
                const Engine::Bounds other = voters[j]->GetComponent<Engine::BoxCollider3D>()->WorldBounds();
                // Compared as squares, 0.25 for a radius of 0.5. Two voters at the same height
                // therefore stand more than 0.4 + 0.5 = 0.9 apart, and two in one column more than
                // 1.0.
                EXPECT_GT(other.SquaredDistance(p), generator->Radius() * generator->Radius())
                    << i << " " << j;
            }
        }
    }
}

TEST_F(VoterGeneratorTest, ANewCrowdReturnsTheWholeOldOneBeforeItsFirstVoter) {
    Start({});
    starter->Start(*generator);
    StepFrames(25);
    // Weak references let the test tell a voter that was returned from one that was destroyed.
    std::vector<Engine::Weak<SceneObject>> old;
    for (SceneObject* v : ActiveVoters()) {
        old.emplace_back(*v);
    }
    starter->Start(*generator);
    const std::vector<SceneObject*> now = ActiveVoters();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(generator->GeneratedVoters().Count(), 1);
    for (const auto& v : old) {
        ASSERT_TRUE(v.IsAlive()) << "returned to the pool, not destroyed";
        // The pool may hand an old voter out again as the first of the new crowd, so that one is
        // allowed to be active.
        EXPECT_TRUE(v.Get() == now[0] || !v->ActiveSelf());
    }
    StepFrames(19);
    EXPECT_EQ(ActiveVoters().size(), 20u);
}

TEST_F(VoterGeneratorTest, WhenNoSpotIsFreePlacementStopsAndTheVoterJustDrawnGoesBack) {
    Settings s;
    // The area's farthest corner is about 5.6 from its centre, so a clearance of 15 covers the
    // centre from every spot.
    s.colliderSize = {0.8f, 30.0f, 0.2f}; // a clearance of 15 reaches the pool, where a drawn voter waits
    Start(s);
    starter->Start(*generator);
    EXPECT_EQ(generator->GeneratedVoters().Count(), 0);
    Engine::SceneObject* pool = Engine::FindActiveObject("Pool");
    auto* items = pool->GetComponent<Common::SelfManagingSwarmItemManager>();
    EXPECT_EQ(items->GetInactiveCount(0), 1);
    StepFrames(3);
    EXPECT_EQ(items->GetInactiveCount(0), 1) << "the routine has ended";
    // With a box over the whole area, a search fails and gives the origin.
    runtime->CreateObject("Wall").AddComponent<Engine::BoxCollider3D>().size = {100, 100, 1};
    // Starts away from the origin, so the check below proves that a failed search writes its
    // result.
    Engine::Vector2 spot{1, 1};
    EXPECT_FALSE(generator->ResolveRandomPosition(spot));
    EXPECT_EQ(spot, (Engine::Vector2{0, 0}));
}

TEST_F(VoterGeneratorTest, APoolAtItsCapOrAGeneratorThatGoesAwayEndsPlacementQuietly) {
    Settings s;
    s.maxActive = 3;
    Start(s);
    // Captures from after the scene is built, so start-up messages do not count here. It stays in
    // use for the second half of the test.
    LogCapture log;
    starter->Start(*generator);
    StepFrames(10);
    EXPECT_EQ(ActiveVoters().size(), 3u);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    EXPECT_TRUE(log.Messages(Engine::LogType::Exception).empty());

    TearDown();
    SetUp();
    Start({});
    starter->Start(*generator);
    StepFrames(2);
    // Three voters are out by now, one at the start and one in each of two frames, so the routine
    // is cut off midway. The generator pointer must not be used after this.
    Engine::Destroy(*generator);
    StepFrames(5); // the routine lives on the starter and must not reach the generator
    EXPECT_TRUE(log.Messages(Engine::LogType::Exception).empty());
}

TEST_F(VoterGeneratorTest, MissingReferencesAreLoggedAndPlacementDoesNothing) {
    // Must exist before Start, because the errors are logged while the scene starts up.
    LogCapture log;
    Settings s;
    s.withReferences = false;
    s.ratioHeight = 0;
    Start(s);
    // Three unset references and a ratio height of zero.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 4);
    starter->Start(*generator);
    StepFrames(2);
    EXPECT_EQ(generator->GeneratedVoters().Count(), 0);
}

} // namespace
