/*
 * Checks the order in which the engine calls a component's steps, from scene load through frames
 * to destruction. Components defined here append short strings to one shared journal; a test
 * builds a scene through the fixture, steps frames or injects presses, and compares the journal
 * with the exact sequence it expects. The fixture empties the journal before a test's scene
 * exists, so creation steps stay in it unless the test clears them. Two tests near the middle let
 * errors escape from a step and read the captured log instead.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/StackTrace.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Shared by the components of this file, which the engine creates and calls, so a test needs no
// pointer to them to read what happened. It outlives every fixture, and entries from different
// components keep their relative order because they go into one vector.
std::vector<std::string> journal;

// Writes every step it gets into the journal as "<tag>.<step>".
class Recorder : public Engine::Component {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Makes OnFrame fail on every frame while it is set, not just once.
    bool throwInFrame = false;

protected:
    void Note(const char* step) { journal.push_back(tag + "." + step); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        // Written before the throw, so a failing frame still shows in the journal as a frame that
        // was reached.
        Note("frame");
        if (throwInFrame) {
            throw std::runtime_error("frame failed");
        }
    }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroying() override { Note("destroying"); }
    void OnPointerPressed() override { Note("pressed"); }
    void OnPointerReleased() override { Note("released"); }
};

// Shows where routines run relative to per-frame steps. The Count(2) started at creation writes
// "routine.0" at once, "routine.1" in the first frame and "routine.end" in the second.
class Waiter : public Engine::Component {
public:
    // Writes an entry before each wait, so an entry tells that the routine was resumed. With
    // frames = 2 it waits twice and needs two resumptions to reach its end; with 0 it would finish
    // without waiting.
    Engine::Routine Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            journal.push_back("routine." + std::to_string(i));
            co_await Engine::NextFrame{};
        }
        journal.push_back("routine.end");
    }
    Engine::RoutineId started = 0;

protected:
    void OnCreated() override { started = StartRoutine(Count(2)); }
    void OnFrame() override { journal.push_back("waiter.frame"); }
};

// Adds an empty journal to the headless fixture; tests that need nothing more than Recorder and a
// runtime use it directly.
class Lifecycle : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The journal is a global, so without this a test would begin with the entries of the one
        // before it.
        journal.clear();
    }
};

// Creation and enabling go object by object (a.created, a.enabled, then b), while first-frame
// steps go step by step: both objects finish theirs before either gets a per-frame step.
TEST_F(Lifecycle, SceneLoadRunsCreationStepsBeforeAnyFirstFrameThenFramesInCreationOrder) {
    StartScene([](Engine::Scene& scene) {
        scene.CreateObject("A").AddComponent<Recorder>("a");
        // Created in the builder: no step may run before the whole scene exists.
        EXPECT_TRUE(journal.empty());
        scene.CreateObject("B").AddComponent<Recorder>("b");
    });
    EXPECT_THAT(journal, ElementsAre("a.created", "a.enabled", "b.created", "b.enabled"));
    journal.clear();
    // Two frames, so that the second shows the first-frame step is not repeated: a.first and
    // b.first appear once, a.frame and b.frame twice.
    StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("a.first", "b.first", "a.frame", "b.frame", "a.frame", "b.frame"));
}

// Follows one object and one routine through two whole frames. The first frame takes a press, the
// second a release and a destruction asked for before the frame began.
TEST_F(Lifecycle, FullOrderWithRoutinesPressesAndEndOfFrameDestruction) {
    StartScene([](Engine::Scene& scene) {
        Engine::SceneObject& target = scene.CreateObject("Target");
        // The 2 by 2 collider is hit by the press at the origin and missed by the release at (4,
        // 4).
        target.AddComponent<Engine::BoxCollider2D>().size = {2, 2};
        target.AddComponent<Recorder>("t");
        // Created after the target, so waiter.frame is expected after t.frame within a frame.
        scene.CreateObject("Waiter").AddComponent<Waiter>();
    });
    AddMainCamera();
    // The routine ran to its first wait when it was started.
    EXPECT_THAT(journal, ElementsAre("t.created", "t.enabled", "routine.0"));
    // Drops the creation entries, so that the next check holds exactly one frame.
    journal.clear();

    PressAt({0, 0, 0});
    StepFrames(1);
    // Events, first-frame steps, per-frame steps, then routines.
    EXPECT_THAT(journal, ElementsAre("t.pressed", "t.first", "t.frame", "waiter.frame", "routine.1"));
    journal.clear();

    // Released far away: the object that took the press still gets the release.
    ReleaseAt({4, 4, 0});
    Engine::SceneObject* target = Engine::FindActiveObject("Target");
    ASSERT_NE(target, nullptr);
    // Asked for before the frame runs, yet the target still gets its release and its per-frame
    // step. Disabling and destruction come last, even after the routines, as routine.end before
    // t.disabled shows.
    Engine::DestroyAtEndOfFrame(*target);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("t.released", "t.frame", "waiter.frame", "routine.end", "t.disabled",
                                     "t.destroying"));
    EXPECT_EQ(Engine::FindActiveObject("Target"), nullptr);
}

// Destroys itself, or the component before it, when pressed.
class PressDestroyer : public Engine::Component {
public:
    // Null means the component destroys itself. Otherwise it must point to a component that is
    // still alive when the press comes.
    Engine::Component* victim = nullptr;

protected:
    void OnPointerPressed() override {
        journal.push_back("destroyer.pressed");
        // This may end the life of the component whose method is running, so the journal entry is
        // written before it and nothing after it touches a member.
        Engine::Destroy(victim ? *victim : static_cast<Engine::Component&>(*this));
    }
};

// Destroying a component while a press is being handed round changes the very list being walked. A
// walk by plain index would then step over the component after the gap, which is why "last" stands
// behind the destroyer.
TEST_F(Lifecycle, APressReachesEveryComponentLeftWhenAnEarlierOneIsDestroyedByIt) {
    for (const bool destroyEarlier : {false, true}) {
        // Destroys the old runtime before the new one is built. With the assignment alone, the new
        // runtime would be constructed while the old one was still alive.
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(platform);
        StartScene([destroyEarlier](Engine::Scene& scene) {
            Engine::SceneObject& target = scene.CreateObject("Target");
            target.AddComponent<Engine::BoxCollider2D>();
            auto& first = target.AddComponent<Recorder>("first");
            // The pointer to the earlier Recorder is taken in the builder, where both components
            // are known; the null case selects self-destruction.
            target.AddComponent<PressDestroyer>().victim = destroyEarlier ? &first : nullptr;
            target.AddComponent<Recorder>("last");
        });
        AddMainCamera();
        StepFrames(1);
        // Drops the creation and first-frame entries, and whatever the previous round left behind.
        journal.clear();
        PressAt({0, 0, 0});
        StepFrames(1);
        std::vector<std::string> presses;
        // Keeps the presses alone. The journal also holds per-frame entries and the destroyed
        // component's own closing steps, and their place is not what this test is about.
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(presses),
                     [](const std::string& entry) { return entry.ends_with(".pressed"); });
        // The expected list is the same in both rounds: "first" stands before the destroyer, so it
        // has had its press by the time it is destroyed.
        EXPECT_THAT(presses, ElementsAre("first.pressed", "destroyer.pressed", "last.pressed"))
            << (destroyEarlier ? "destroying the one before" : "destroying itself");
    }
}

// The press at (3, 3) misses the collider, so no object holds it. The release at the origin does
// hit the collider but still reaches nobody, since a release goes to the object that took the
// press.
TEST_F(Lifecycle, PressOutsideEveryColliderReachesNoOne) {
    StartScene([](Engine::Scene& scene) {
        Engine::SceneObject& target = scene.CreateObject("Target");
        target.AddComponent<Engine::BoxCollider2D>();
        target.AddComponent<Recorder>("t");
    });
    AddMainCamera();
    // Uses up the first-frame step, so that a single t.frame is all the last check has to allow
    // for.
    StepFrames(1);
    journal.clear();
    PressAt({3, 3, 0});
    ReleaseAt({0, 0, 0});
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("t.frame"));
}

TEST_F(Lifecycle, ExceptionInAStepIsLoggedAndTheFrameGoesOn) {
    // Captures from before the scene starts, so the count of one below also covers the creation
    // steps.
    LogCapture log;
    StartScene([](Engine::Scene& scene) {
        // The failing object comes first; b.frame after a.frame then proves that the exception did
        // not end the frame for the objects behind it.
        scene.CreateObject("A").AddComponent<Recorder>("a").throwInFrame = true;
        scene.CreateObject("B").AddComponent<Recorder>("b");
    });
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.created", "a.enabled", "b.created", "b.enabled", "a.first", "b.first",
                                     "a.frame", "b.frame"));
    auto entries = log.Entries();
    // Stops the test here when nothing was logged, because the lines below index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Engine::LogType::Exception);
    EXPECT_EQ(entries[0].message, "frame failed");
    // A std::runtime_error carries no stack of its own, so the text is exactly one line naming the
    // step, the object and the component. Errors that do carry one are checked further down.
    EXPECT_EQ(entries[0].stackTrace,
              "in OnFrame of scene object 'A', component (anonymous namespace)::Recorder");
}

} // namespace

// Outside the unnamed namespace, so that the stack trace can name them.
struct TracedFailure : std::runtime_error, Engine::TracedError {
    using std::runtime_error::runtime_error;
};

// Kept out of line so that the function has a stack frame of its own; inlined into its caller, its
// name could be absent from the trace the tests search for.
[[gnu::noinline]] void ThrowTracedFailureFromDeepInside() {
    throw TracedFailure("deep failure");
}

namespace {

// Fails its first frame with an error that carries its stack, after destroying itself if told to.
class DeepThrower : public Engine::Component {
public:
    // Read at the start of OnFirstFrame, so it must be set before the first frame runs.
    bool destroySelfFirst = false;

protected:
    void OnFirstFrame() override {
        if (destroySelfFirst) {
            // Destroys the whole object, and this component with it, while its method is still
            // running. The throw that follows uses no member, so it does not depend on the object
            // being there.
            Engine::Destroy(Owner());
        }
        ThrowTracedFailureFromDeepInside();
    }
};

// Builds on Lifecycle for its runtime and adds one helper that runs the failure and picks the
// trace apart, so the two tests differ in a flag and the expected text.
class EscapingError : public Lifecycle {
protected:
    // The stack-trace part of the one entry logged when a DeepThrower fails its first frame.
    std::string TraceOfDeepFailure(bool destroySelfFirst) {
        LogCapture log;
        StartScene([destroySelfFirst](Engine::Scene& scene) {
            scene.CreateObject("Deep").AddComponent<DeepThrower>().destroySelfFirst = destroySelfFirst;
        });
        StepFrames(1);
        const auto entries = log.Entries();
        // ASSERT macros return without a value and so cannot be used in a function returning a
        // string. The failure is added by hand, and the empty result makes the caller's comparison
        // fail as well.
        if (entries.size() != 1u) {
            ADD_FAILURE() << entries.size() << " entries logged";
            return {};
        }
        EXPECT_EQ(entries[0].message, "deep failure");
        // The newline and indent in the searched text make sure the function is found as a frame
        // below the heading, not somewhere in the heading itself.
        EXPECT_NE(entries[0].stackTrace.find("\n  at ThrowTracedFailureFromDeepInside()"), std::string::npos)
            << entries[0].stackTrace;
        // Cuts at the first newline, which leaves the heading. The frames under it depend on the
        // platform and the build, so they are not compared as a whole.
        return entries[0].stackTrace.substr(0, entries[0].stackTrace.find('\n'));
    }
};

TEST_F(EscapingError, IsLoggedWithItsStepItsObjectAndTheStackWhereItWasMade) {
    EXPECT_EQ(TraceOfDeepFailure(false),
              "in OnFirstFrame of scene object 'Deep', component (anonymous namespace)::DeepThrower");
}

// Once the object is gone, the heading gives neither its name nor the component's type, but still
// says which step failed. The stack below it is checked by the helper as before.
TEST_F(EscapingError, FromAComponentThatDestroyedItselfSaysSo) {
    EXPECT_EQ(TraceOfDeepFailure(true), "in OnFirstFrame of a component destroyed by that step");
}

// Inactivity is inherited: the child's own flag stays on, and it is the parent that holds back the
// creation steps.
TEST_F(Lifecycle, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    StartScene([](Engine::Scene& scene) {
        Engine::SceneObject& parent = scene.CreateObject("Parent");
        // Switched off inside the builder, before creation steps run, so the child has never been
        // active when the scene is ready.
        parent.SetActive(false);
        Engine::SceneObject& child = scene.CreateObject("Child");
        child.GetTransform().SetParent(&parent.GetTransform());
        child.AddComponent<Recorder>("c");
    });
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
    Engine::SceneObject* child = nullptr;
    Engine::Scene& scene = *runtime->FindScene("Test");
    // Searches the scene's own list by index, because FindActiveObject does not return an inactive
    // object, as the check below confirms.
    for (size_t i = 0; i < scene.ObjectCount(); ++i) {
        if (scene.GetObject(i).Name() == "Child") {
            child = &scene.GetObject(i);
        }
    }
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(Engine::FindActiveObject("Child"), nullptr);

    // Reaches the parent through the child, since the references in the builder are out of reach
    // here. The steps run within SetActive itself: no frame is stepped before the journal is
    // checked.
    child->GetTransform().Parent()->Owner().SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.created", "c.enabled"));
    // Off and on again before any frame: disabling and enabling repeat, creation does not, and the
    // first-frame step that is still due comes exactly once.
    child->GetTransform().Parent()->Owner().SetActive(false);
    child->GetTransform().Parent()->Owner().SetActive(true);
    StepFrames(1);
    EXPECT_THAT(journal,
                ElementsAre("c.created", "c.enabled", "c.disabled", "c.enabled", "c.first", "c.frame"));
}

// The flag is kept, not worked out from the parents on each ask: every change of a flag or a parent
// anywhere above an object must reach it, and only the change that matters may switch its components.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryFlagAndParentAbove) {
    StartScene([](Engine::Scene&) {});
    Engine::SceneObject& root = Engine::CreateObject("Root");
    Engine::SceneObject& mid = Engine::CreateObject("Mid");
    Engine::SceneObject& leaf = Engine::CreateObject("Leaf");
    Engine::SceneObject& other = Engine::CreateObject("Other");
    mid.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&mid.GetTransform());
    leaf.AddComponent<Recorder>("leaf");
    // Drops the entries for creation and the first enabling, so that the last check sees nothing
    // but the switches made by the steps below.
    journal.clear();
    // The steps build on each other: each starts from the tree and flags the one before left
    // behind, so they cannot be reordered or removed singly. The start is root over mid over leaf,
    // with other apart and everything active.
    const struct {
        const char* step;
        void (*apply)(Engine::SceneObject& root, Engine::SceneObject& mid, Engine::SceneObject& leaf,
                      Engine::SceneObject& other);
        // Expected flags after the step. Moving mid under the inactive other, for example, turns
        // both false; moving leaf back under root then makes leaf true while mid stays false.
        bool midActive;
        bool leafActive;
    } steps[] = {
        {"the root off", [](auto& r, auto&, auto&, auto&) { r.SetActive(false); }, false, false},
        {"the leaf off under an inactive root", [](auto&, auto&, auto& l, auto&) { l.SetActive(false); },
         false, false},
        {"the root on again, the leaf still off", [](auto& r, auto&, auto&, auto&) { r.SetActive(true); },
         true, false},
        {"the leaf on", [](auto&, auto&, auto& l, auto&) { l.SetActive(true); }, true, true},
        {"the other root off", [](auto&, auto&, auto&, auto& o) { o.SetActive(false); }, true, true},
        {"the middle moved under the inactive root",
         [](auto&, auto& m, auto&, auto& o) { m.GetTransform().SetParent(&o.GetTransform()); }, false, false},
        {"the leaf moved back under the root",
         [](auto& r, auto&, auto& l, auto&) { l.GetTransform().SetParent(&r.GetTransform()); }, false, true},
        {"the middle made a root", [](auto&, auto& m, auto&, auto&) { m.GetTransform().SetParent(nullptr); },
         true, true},
        {"the root off as the middle leaves it",
         [](auto& r, auto& m, auto&, auto&) {
             // Three changes in one step: mid joins root, goes inactive with it, and must come
             // back on when detached. By now leaf hangs directly under root, so it goes off and
             // stays off.
             m.GetTransform().SetParent(&r.GetTransform());
             r.SetActive(false);
             m.GetTransform().SetParent(nullptr);
         },
         true, false},
    };
    for (const auto& s : steps) {
        s.apply(root, mid, leaf, other);
        EXPECT_EQ(mid.ActiveInHierarchy(), s.midActive) << s.step;
        EXPECT_EQ(leaf.ActiveInHierarchy(), s.leafActive) << s.step;
    }
    // The leaf's component was switched each time its flag changed, and never else.
    EXPECT_THAT(journal, ElementsAre("leaf.disabled", "leaf.enabled", "leaf.disabled", "leaf.enabled",
                                     "leaf.disabled"));
}

// Plain Destroy finishes before it returns, unlike DestroyAtEndOfFrame, so the handles and the
// journal are checked without stepping a frame.
TEST_F(Lifecycle, DestroyAtOnceTakesChildrenAndStaleHandlesReadMissing) {
    StartScene([](Engine::Scene&) {});
    Engine::SceneObject& parent = Engine::CreateObject("Parent");
    Engine::SceneObject& child = Engine::CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Recorder& recorder = child.AddComponent<Recorder>("c");
    // Weak handles are taken on both the child and its component, though it is the parent that
    // gets destroyed; both must notice. The plain references must not be used after that.
    Engine::Weak<Engine::SceneObject> weakChild(child);
    Engine::Weak<Recorder> weakRecorder(recorder);
    EXPECT_TRUE(weakChild);

    Engine::Destroy(parent);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakRecorder);
    EXPECT_EQ(weakRecorder.Get(), nullptr);
    EXPECT_THAT(journal, ElementsAre("c.created", "c.enabled", "c.disabled", "c.destroying"));

    // A new object may reuse the slot; the old handle must still read missing.
    Engine::SceneObject& reused = Engine::CreateObject("Reused");
    EXPECT_FALSE(weakChild);
    // A handle taken on the new object reads present while the old one stays missing, so the two
    // are told apart even if they share a slot.
    EXPECT_TRUE(Engine::Weak<Engine::SceneObject>(reused));
}

TEST_F(Lifecycle, RoutineStopsWithItsComponent) {
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Waiter").AddComponent<Waiter>(); });
    Engine::SceneObject* waiter = Engine::FindActiveObject("Waiter");
    ASSERT_NE(waiter, nullptr);
    // Destroys the component alone and leaves its object in place. The routine is then waiting
    // after "routine.0"; were it still resumed, "routine.1" and "routine.end" would show within
    // the three frames.
    Engine::Destroy(*waiter->GetComponent<Waiter>());
    StepFrames(3);
    EXPECT_THAT(journal, ElementsAre("routine.0"));
}

TEST_F(Lifecycle, TemplateMakesNamedCloneAndRunsCreationAfterBuilding) {
    StartScene([](Engine::Scene&) {});
    Engine::ObjectTemplate customer("Customer", [](Engine::SceneObject& root) {
        root.AddComponent<Recorder>("root");
        // Adding a component inside the template's builder runs none of its steps yet, so the
        // builder can finish the whole object first.
        EXPECT_TRUE(journal.empty());
        // Made with the general CreateObject, yet its steps are held back too: they run once the
        // builder is done, after the root's.
        Engine::SceneObject& face = Engine::CreateObject("Face");
        face.GetTransform().SetParent(&root.GetTransform(), false);
        face.AddComponent<Recorder>("face");
    });
    Engine::SceneObject& clone = Engine::MakeFromTemplate(customer);
    EXPECT_EQ(clone.Name(), "Customer(Clone)");
    EXPECT_NE(clone.GetTransform().FindChild("Face"), nullptr);
    EXPECT_THAT(journal, ElementsAre("root.created", "root.enabled", "face.created", "face.enabled"));
}

TEST_F(Lifecycle, SceneLoadHappensAfterTheRequestReturnsAndIsAdditive) {
    runtime->RegisterScene("Second",
                           [](Engine::Scene& scene) { scene.CreateObject("S").AddComponent<Recorder>("s"); });
    StartScene([](Engine::Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>("a"); });
    journal.clear();
    // Merely records the request. The checks right after it show that no builder step has run and
    // that the scene cannot be found yet.
    runtime->LoadScene("Second");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(runtime->FindScene("Second"), nullptr);
    StepFrames(1);
    // The load takes place after the frame's steps: "s" is created and enabled behind a.frame, and
    // its first-frame step is left for the next frame.
    EXPECT_THAT(journal, ElementsAre("a.first", "a.frame", "s.created", "s.enabled"));
    EXPECT_NE(Engine::FindActiveObject("A"), nullptr);
    EXPECT_NE(Engine::FindActiveObject("S"), nullptr);
}

TEST_F(Lifecycle, SingleLoadKeepsOnlyObjectsThatSurviveSceneLoads) {
    runtime->RegisterScene("Next", [](Engine::Scene& scene) { scene.CreateObject("N"); });
    StartScene([](Engine::Scene& scene) {
        scene.CreateObject("Gone");
        Engine::SceneObject& kept = scene.CreateObject("Kept");
        // Set on the parent alone; KeptChild survives because it hangs under an object that does.
        kept.SetSurvivesSceneLoads(true);
        Engine::SceneObject& keptChild = scene.CreateObject("KeptChild");
        keptChild.GetTransform().SetParent(&kept.GetTransform());
    });
    runtime->LoadScene("Next", Engine::SceneLoadMode::Single);
    StepFrames(1);
    EXPECT_EQ(Engine::FindActiveObject("Gone"), nullptr);
    EXPECT_NE(Engine::FindActiveObject("Kept"), nullptr);
    EXPECT_NE(Engine::FindActiveObject("KeptChild"), nullptr);
    EXPECT_NE(Engine::FindActiveObject("N"), nullptr);
    // The old scene itself is gone even though two of its objects live on.
    EXPECT_EQ(runtime->FindScene("Test"), nullptr);
}

TEST_F(Lifecycle, ALoadOfAnUnknownSceneIsReportedAndChangesNothing) {
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Here"); });
    LogCapture log;
    // Single is the mode that could do harm, since it replaces what is loaded; "Here" must still
    // be there after it. The frame in each round gives the request its chance to be carried out.
    for (Engine::SceneLoadMode mode : {Engine::SceneLoadMode::Single, Engine::SceneLoadMode::Additive}) {
        runtime->LoadScene("Nowhere", mode);
        StepFrames(1);
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Scene 'Nowhere' couldn't be loaded: no scene of that name is registered."),
              2);
    EXPECT_EQ(runtime->FindScene("Nowhere"), nullptr);
    EXPECT_NE(Engine::FindActiveObject("Here"), nullptr);
}

TEST_F(Lifecycle, FrameTimeAndCounterComeFromThePlatform) {
    // Set before the runtime steps, so all three frames last 0.25 s: 3 x 0.25 gives the 0.75 s
    // expected as time since start.
    platform.SetFrameTime(0.25f);
    StartScene([](Engine::Scene&) {});
    StepFrames(3);
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.25f);
    EXPECT_EQ(Engine::Time::FrameCount(), 3);
    EXPECT_DOUBLE_EQ(Engine::Time::TimeSinceStart(), 0.75);
}

TEST_F(Lifecycle, DisabledComponentSkipsFramesAndGetsFirstFrameWhenEnabled) {
    StartScene(
        [](Engine::Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>("a").SetEnabled(false); });
    StepFrames(1);
    // Disabled in the builder, so creation runs but enabling and the frame steps do not.
    EXPECT_THAT(journal, ElementsAre("a.created"));
    // Enabling does not bring back the missed frame: the next one runs the first-frame step and a
    // single per-frame step.
    Engine::FindActiveObject("A")->GetComponent<Recorder>()->SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("a.created", "a.enabled", "a.first", "a.frame"));
}

} // namespace

namespace {

// Starts its routine from a per-frame step, where Waiter starts one at creation.
class LateStarter : public Engine::Component {
public:
    Engine::Routine Steps() {
        journal.push_back("step.0");
        co_await Engine::NextFrame{};
        journal.push_back("step.1");
    }

protected:
    void OnFrame() override {
        journal.push_back("frame");
        if (!started) {
            // Set before the routine starts, so that OnFrame starts it once in the component's
            // life.
            started = true;
            StartRoutine(Steps());
        }
    }

private:
    bool started = false;
};

// Routines are resumed after the per-frame steps, so one started in OnFrame could be resumed in
// that same frame. It must not be: step.1 belongs to the second frame, after that frame's "frame".
TEST_F(Lifecycle, ARoutineStartedDuringAFrameWaitsAWholeFrame) {
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Late").AddComponent<LateStarter>(); });
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("frame", "step.0"));
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("frame", "step.0", "frame", "step.1"));
}

} // namespace
