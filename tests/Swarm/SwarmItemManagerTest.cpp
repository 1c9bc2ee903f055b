/*
 * Exercises a pool that hands out items made from templates, takes them back and prunes those left
 * idle. A test describes its templates with Config, starts the manager through StartPool, takes
 * items with Activate and returns them with Kill or Recycle. Active items are kept in a linked
 * list and returned ones on a stack, and the tests compare both by object name. Hooks and enable
 * steps are written to one journal shared by the whole program, which SetUp empties. Time for
 * delayed pruning passes when a test both steps a frame and calls FrameUpdate.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Swarm/SwarmItem.h"
#include "Swarm/SwarmItemManager.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/CantBeNullException.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using STATE = SwarmItem::STATE;

// Global because the components that write to it are built by templates and have no link to the
// running test.
std::vector<std::string> journal;

// Notes the steps of the pooled object it sits on, so a test can see what switching it costs.
class StepNotes : public Engine::Component {
protected:
    void OnEnabled() override { journal.push_back("enabled"); }
    void OnDisabled() override { journal.push_back("disabled"); }
};

// An item that notes the hooks the manager calls.
class HookedItem : public SwarmItem {
public:
    void OnSetParentTransform() override { journal.push_back("parented " + Owner().Name()); }
    void PreDestroy() override { journal.push_back("pre-destroy " + Owner().Name()); }

protected:
    void OnStateChange() override {
        journal.push_back(std::string(State() == STATE::Active ? "active " : "inactive ") + Owner().Name());
    }
};

// Reads the manager's own lists.
class ProbeManager : public SwarmItemManager {
public:
    // Pruning is opened up as well, in two forms told apart by the argument's type: a float is a
    // share of the stack and an integer a number of items, so 1 means one item and 1.0f all of
    // them.
    const PrefabItemLists& Lists(int32_t index) const { return ListsAt(index); }
    using SwarmItemManager::PruneList;
};

class SwarmItemManagerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The journal outlives each fixture, so entries from an earlier test would otherwise still
        // be there.
        journal.clear();
    }

    // For a table of cases: each one on an engine of its own.
    void FreshRuntime() {
        // The old engine goes before the new one is built, so item and manager pointers from the
        // previous case must not be used afterwards. The fixture's own template stays and can be
        // used again.
        TearDown();
        SetUp();
    }

    // A scene with one manager of the given templates, initialized.
    ProbeManager& StartPool(std::vector<PrefabItem> prefabs, bool debugEvents = false) {
        StartScene([&](Engine::Scene& scene) {
            manager = &scene.CreateObject("Pool").AddComponent<ProbeManager>();
            // The settings have to be in place before Initialize, which clamps them and warns when
            // there are no templates.
            manager->itemPrefabs = std::move(prefabs);
            manager->debugEvents = debugEvents;
        });
        manager->Initialize();
        return *manager;
    }

    // With the defaults there is no cap and no pruning, so a test names just the settings it is
    // about.
    static PrefabItem Config(const Engine::ObjectTemplate& prefab, int32_t maxItemCount = 0,
                             float percentage = 0.0f, float timer = 0.0f, float threshold = 1.0f) {
        PrefabItem item;
        // Keeps the address alone: the template has to live as long as items may still be made
        // from it.
        item.prefab = &prefab;
        item.maxItemCount = maxItemCount;
        item.inactivePrunePercentage = percentage;
        item.inactivePruneTimer = timer;
        item.inactiveThreshold = threshold;
        return item;
    }

    std::vector<std::string> ActiveNames(int32_t index = 0) const {
        std::vector<std::string> names;
        const SwarmItemList& list = manager->Lists(index).activeItems;
        // Oldest hand-out first. A node whose item has been destroyed yields null and is listed as
        // "<destroyed>", so a test can see entries the manager has not dropped yet.
        for (SwarmItemList::Node n = list.First(); n != SwarmItemList::END; n = list.Next(n)) {
            SwarmItem* item = list.ItemAt(n);
            names.push_back(item ? item->Owner().Name() : "<destroyed>");
        }
        return names;
    }

    // Bottom of the stack first.
    std::vector<std::string> InactiveNames(int32_t index = 0) const {
        std::vector<std::string> names;
        for (const auto& entry : manager->Lists(index).inactiveItems) {
            names.push_back(entry ? entry->Owner().Name() : "<destroyed>");
        }
        return names;
    }

    SwarmItem& Activate(int32_t index = 0) {
        // Not forced, so a returned item is reused before a new one is made. Tests that expect a
        // refusal call ActivateItem themselves, since this helper dereferences the result.
        SwarmItem* item = manager->ActivateItem(index, false);
        EXPECT_NE(item, nullptr);
        return *item;
    }

    Engine::ObjectTemplate customer{"Customer",
                                    [](Engine::SceneObject& root) { root.AddComponent<SwarmItem>(); }};
    ProbeManager* manager = nullptr;
};

} // namespace

TEST_F(SwarmItemManagerTest, InitializeMakesBothContainersUnderTheManagerAtItsOrigin) {
    StartScene([&](Engine::Scene& scene) {
        Engine::SceneObject& pool = scene.CreateObject("Pool");
        // Away from the world origin, so that a container left at (0, 0, 0) would be noticed.
        pool.GetTransform().SetPosition({3, 4, 0});
        manager = &pool.AddComponent<ProbeManager>();
        manager->itemPrefabs = {Config(customer)};
    });
    manager->Initialize();

    for (Engine::Transform* container :
         {manager->ActiveParentTransform(), manager->InactiveParentTransform()}) {
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->Parent(), &manager->GetTransform());
        EXPECT_EQ(container->Position(), (Engine::Vector3{3, 4, 0}));
    }
    EXPECT_EQ(manager->ActiveParentTransform()->Owner().Name(), "Active Items");
    EXPECT_EQ(manager->InactiveParentTransform()->Owner().Name(), "Inactive Items");
}

TEST_F(SwarmItemManagerTest, EmptyTemplateListWarnsAlwaysAndLaterRequestsFail) {
    LogCapture log;
    StartPool({});
    // The warning is logged even though debug events are off here.
    EXPECT_THAT(log.Messages(Engine::LogType::Information),
                ElementsAre("WARNING! No Item Prefabs exists for Pool -- Errors will occur."));
    EXPECT_THROW(manager->ActivateItem(), Common::ArgumentError);
}

TEST_F(SwarmItemManagerTest, InitializeClampsThresholdAndPercentage) {
    // Each value lies outside 0 to 1 on one side: -0.3 becomes 0, 1.7 becomes 1, 1.5 becomes 1 and
    // -2 becomes 0.
    StartPool({Config(customer, 0, -0.3f, 0.0f, 1.7f), Config(customer, 0, 1.5f, 0.0f, -2.0f)});
    EXPECT_EQ(manager->itemPrefabs[0].inactivePrunePercentage, 0.0f);
    EXPECT_EQ(manager->itemPrefabs[0].inactiveThreshold, 1.0f);
    EXPECT_EQ(manager->itemPrefabs[1].inactivePrunePercentage, 1.0f);
    EXPECT_EQ(manager->itemPrefabs[1].inactiveThreshold, 0.0f);

    // Acting as percentage 0: returning everything prunes nothing.
    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    a.Kill();
    b.Kill();
    EXPECT_EQ(manager->Lists(0).InactiveCount(), 2);
}

TEST_F(SwarmItemManagerTest, NewItemIsNumberedActiveAndAtTheOriginOfTheActiveContainer) {
    Engine::ObjectTemplate noted("Customer", [](Engine::SceneObject& root) {
        // A position of its own, so that the zero local position checked below must come from the
        // manager and not from the template.
        root.GetTransform().SetPosition({5, 5, 5});
        root.AddComponent<StepNotes>();
        auto& item = root.AddComponent<SwarmItem>();
        item.minimumLifeSpan = 2.0f;
        item.maximumLifeSpan = 3.0f;
    });
    StartPool({Config(noted)});
    journal.clear();

    SwarmItem& first = Activate();
    // Made active, switched off by its initialization, switched on again by the hand-out.
    EXPECT_THAT(journal, ElementsAre("enabled", "disabled", "enabled"));
    SwarmItem& second = Activate();

    EXPECT_EQ(first.Owner().Name(), "[0000] Customer");
    EXPECT_EQ(second.Owner().Name(), "[0001] Customer");
    EXPECT_EQ(first.State(), STATE::Active);
    EXPECT_TRUE(first.Owner().ActiveSelf());
    EXPECT_EQ(first.PrefabIndex(), 0);
    EXPECT_EQ(first.Manager(), manager);
    EXPECT_EQ(first.GetTransform().Parent(), manager->ActiveParentTransform());
    EXPECT_EQ(first.GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_GE(first.LifeSpanLeft(), 2.0f);
    EXPECT_LE(first.LifeSpanLeft(), 3.0f);
    EXPECT_THAT(ActiveNames(), ElementsAre("[0000] Customer", "[0001] Customer"));
}

TEST_F(SwarmItemManagerTest, EveryCloneSuffixIsTakenOutOfTheName) {
    // The text sits in the middle of the template's name, which shows that removal is not limited
    // to the end.
    Engine::ObjectTemplate odd("Odd(Clone)Name",
                               [](Engine::SceneObject& root) { root.AddComponent<SwarmItem>(); });
    StartPool({Config(odd)});
    EXPECT_EQ(Activate().Owner().Name(), "[0000] OddName");
}

TEST_F(SwarmItemManagerTest, ReturnedItemsGoUnderTheInactiveContainerAndComeBackLastInFirstOut) {
    StartPool({Config(customer)});
    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    // Moved on purpose: the zero position after Kill shows that returning an item resets it.
    a.GetTransform().SetLocalPosition({1, 2, 3});
    a.Kill();
    b.Recycle();

    EXPECT_EQ(a.State(), STATE::Inactive);
    EXPECT_FALSE(a.Owner().ActiveSelf());
    EXPECT_EQ(a.GetTransform().Parent(), manager->InactiveParentTransform());
    EXPECT_EQ(a.GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_THAT(ActiveNames(), IsEmpty());
    EXPECT_THAT(InactiveNames(), ElementsAre("[0000] Customer", "[0001] Customer"));

    // The stack holds a, then b on top, so b comes back first, and the active list then reads b,
    // a. A third request finds the stack empty and makes number 2.
    EXPECT_EQ(&Activate(), &b);
    EXPECT_EQ(&Activate(), &a);
    EXPECT_THAT(ActiveNames(), ElementsAre("[0001] Customer", "[0000] Customer"));
    EXPECT_EQ(Activate().Owner().Name(), "[0002] Customer");
}

TEST_F(SwarmItemManagerTest, CapOfActiveItemsPerTemplate) {
    const struct {
        int32_t maxItemCount;
        int requests;
        // Zero and below mean no cap, so five requests give five items. A cap of 2 refuses the
        // third of three.
        int handedOut;
    } cases[] = {{0, 5, 5}, {-1, 5, 5}, {2, 3, 2}, {1, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxItemCount);
        FreshRuntime();
        StartPool({Config(customer, c.maxItemCount)});
        int handedOut = 0;
        SwarmItem* last = nullptr;
        for (int i = 0; i < c.requests; ++i) {
            if (SwarmItem* item = manager->ActivateItem(0, false)) {
                ++handedOut;
                last = item;
            }
        }
        EXPECT_EQ(handedOut, c.handedOut);
        // Returning one makes room again, and the next request reuses it.
        last->Kill();
        // The returned item is the one entry on the stack, so it must be the one handed out.
        EXPECT_EQ(manager->ActivateItem(0, false), last);
    }
}

TEST_F(SwarmItemManagerTest, CapAppliesToForcedItemsAndPerTemplate) {
    Engine::ObjectTemplate voter("Voter", [](Engine::SceneObject& root) { root.AddComponent<SwarmItem>(); });
    StartPool({Config(customer, 1), Config(voter)});
    ASSERT_NE(manager->ActivateItem(0, true), nullptr);
    // Forcing a new item skips the stack but not the cap. The other template still has room, as
    // active items are counted per template.
    EXPECT_EQ(manager->ActivateItem(0, true), nullptr);
    EXPECT_NE(manager->ActivateItem(1, false), nullptr);
}

TEST_F(SwarmItemManagerTest, ActiveItemDestroyedElsewhereNoLongerHoldsAPlaceUnderTheCap) {
    StartPool({Config(customer, 1)});
    SwarmItem& item = Activate();
    // Destroyed without being returned, so the manager has to find the dead entry itself and drop
    // it before it checks the cap.
    Engine::Destroy(item.Owner());
    SwarmItem* next = manager->ActivateItem(0, false);
    ASSERT_NE(next, nullptr);
    EXPECT_THAT(ActiveNames(), ElementsAre(next->Owner().Name()));
}

TEST_F(SwarmItemManagerTest, InactiveItemsDestroyedElsewhereAreSkipped) {
    StartPool({Config(customer)});
    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    SwarmItem& c = Activate();
    a.Kill();
    b.Kill();
    c.Kill();
    Engine::Destroy(c.Owner());
    Engine::DestroyAtEndOfFrame(b.Owner()); // still there this frame, but on its way out

    // From the bottom the stack is a, b, c. c is gone and b is about to go, so both are passed
    // over and a is handed out.
    EXPECT_EQ(&Activate(), &a);
    // Nothing live is left: a new item.
    EXPECT_EQ(Activate().Owner().Name(), "[0003] Customer");
    EXPECT_THAT(InactiveNames(), IsEmpty());
}

TEST_F(SwarmItemManagerTest, ForceInstantiateMakesANewItemAndLeavesTheInactiveOnes) {
    StartPool({Config(customer)});
    SwarmItem& a = Activate();
    a.Kill();
    // Item 0 lies ready on the stack, yet a forced request leaves it there.
    SwarmItem* forced = manager->ActivateItem(0, true);
    ASSERT_NE(forced, nullptr);
    EXPECT_NE(forced, &a);
    EXPECT_THAT(InactiveNames(), ElementsAre("[0000] Customer"));
}

TEST_F(SwarmItemManagerTest, ThresholdPruningAtOnce) {
    // Three items handed out, then returned one by one; what each return leaves behind.
    const struct {
        const char* label;
        float percentage;
        float threshold;
        std::vector<std::string> inactiveAfterReturns;
    } cases[] = {
        // The third return reaches the threshold of 1 and prunes floor(3 * 0.5) = 1, the last returned.
        {"half at threshold 1", 0.5f, 1.0f, {"[0000] Customer", "[0001] Customer"}},
        // floor(3 * 0.2) = 0: nothing goes.
        {"too small a share", 0.2f, 1.0f, {"[0000] Customer", "[0001] Customer", "[0002] Customer"}},
        // Threshold 0.5 is reached by the second return (2 of 3), which prunes floor(2 * 0.5) = 1.
        {"half at threshold 0.5", 0.5f, 0.5f, {"[0000] Customer"}},
        {"pruning off", 0.0f, 0.0f, {"[0000] Customer", "[0001] Customer", "[0002] Customer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FreshRuntime();
        StartPool({Config(customer, 0, c.percentage, 0.0f, c.threshold)});
        // The braces evaluate left to right, so the items are numbered 0, 1, 2 in this order.
        std::vector<SwarmItem*> items = {&Activate(), &Activate(), &Activate()};
        // At threshold 0.5 the third return prunes too: the item pruned before no longer counts,
        // so 2 of 2 are inactive and floor(2 * 0.5) = 1 goes, which leaves item 0.
        for (SwarmItem* item : items) {
            item->Kill();
        }
        EXPECT_EQ(InactiveNames(), c.inactiveAfterReturns);
    }
}

TEST_F(SwarmItemManagerTest, PrunedItemsGoAtTheEndOfTheFrameAndTheirNumbersAreReused) {
    StartPool({Config(customer, 0, 0.5f)});
    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    // A weak handle, because the reference b must not be used once the frame has ended.
    Engine::Weak<SwarmItem> pruned(b);
    a.Kill();
    b.Kill(); // 2 of 2 inactive: prunes floor(2 * 0.5) = 1, b
    EXPECT_TRUE(pruned.IsAlive());
    EXPECT_THAT(InactiveNames(), ElementsAre("[0000] Customer"));
    StepFrames(1);
    EXPECT_FALSE(pruned.IsAlive());

    // Takes a off the stack, so the next request has to make a new item. Two were made and one was
    // pruned, so it gets number 1 again and not 2.
    Activate();
    EXPECT_EQ(Activate().Owner().Name(), "[0001] Customer");
}

TEST_F(SwarmItemManagerTest, DelayedPruneRunsOutOnFrameUpdateOrIsCalledOffByAnActivation) {
    // Two frames of 0.5 s make up the delay of 1 s.
    platform.SetFrameTime(0.5f);
    StartPool({Config(customer, 0, 1.0f, 1.0f, 0.5f)});
    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    Activate();

    a.Kill(); // 1 of 3 inactive: below 0.5
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 0.0f);
    b.Kill(); // 2 of 3: the delay starts
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 1.0f);

    // Handing one out leaves 1 of 3 inactive: called off, nothing pruned.
    SwarmItem& again = Activate();
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 0.0f);
    again.Kill();
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 1.0f);

    // Stepping moves the clock and FrameUpdate takes the frame's time off the delay. After the
    // first round 0.5 s are left and both items are still there.
    StepFrames(1);
    manager->FrameUpdate();
    EXPECT_EQ(manager->Lists(0).InactiveCount(), 2);
    StepFrames(1);
    manager->FrameUpdate(); // runs out: prunes all of the inactive share
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 0.0f);
    EXPECT_EQ(manager->Lists(0).InactiveCount(), 0);
}

TEST_F(SwarmItemManagerTest, PendingDelayIsNotRestartedByLaterReturnsAndPruneListClearsIt) {
    platform.SetFrameTime(0.25f);
    StartPool({Config(customer, 0, 0.5f, 1.0f, 0.5f)});
    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    a.Kill(); // 1 of 2: the delay starts
    StepFrames(1);
    manager->FrameUpdate();
    // Now 2 of 2 are inactive, still over the threshold, but the delay keeps the 0.75 s left after
    // one frame instead of going back to 1 s.
    b.Kill();
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 0.75f);

    // Pruning by hand takes floor(2 * 0.5) = 1 item and ends the delay, so no second prune follows
    // from it.
    manager->PruneList(0, 0.5f);
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 0.0f);
    EXPECT_EQ(manager->Lists(0).InactiveCount(), 1);
}

TEST_F(SwarmItemManagerTest, NegativeDelayPrunesAtOnce) {
    StartPool({Config(customer, 0, 1.0f, -1.0f, 1.0f)});
    // One of one inactive reaches threshold 1, and a delay below zero acts like none at all.
    Activate().Kill();
    EXPECT_EQ(manager->Lists(0).inactivePruneTimeLeft, 0.0f);
    EXPECT_EQ(manager->Lists(0).InactiveCount(), 0);
}

TEST_F(SwarmItemManagerTest, PruneByCountTakesTheMostRecentlyReturnedAndNeverMoreThanTheStackHolds) {
    const struct {
        int32_t pruneCount;
        std::vector<std::string> left;
    } cases[] = {
        {0, {"[0000] Customer", "[0001] Customer", "[0002] Customer"}},
        {-2, {"[0000] Customer", "[0001] Customer", "[0002] Customer"}},
        {2, {"[0000] Customer"}},
        {10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pruneCount);
        FreshRuntime();
        StartPool({Config(customer)});
        std::vector<SwarmItem*> items = {&Activate(), &Activate(), &Activate()};
        for (SwarmItem* item : items) {
            item->Kill();
        }
        // Counts of zero or less take nothing, and 10 is cut to the three items on the stack.
        manager->PruneList(0, c.pruneCount);
        EXPECT_EQ(InactiveNames(), c.left);
    }
}

TEST_F(SwarmItemManagerTest, ItemDestroyedElsewhereCountsAsPrunedAndIsNotDestroyedAgain) {
    StartPool({Config(customer)});
    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    a.Kill();
    b.Kill();
    Engine::Destroy(b.Owner());
    // b's dead entry is still on top and uses up the count of one, so a stays.
    manager->PruneList(0, 1);
    EXPECT_THAT(InactiveNames(), ElementsAre("[0000] Customer"));
    StepFrames(1);
    // b's number was not given back: only prunes do that.
    EXPECT_EQ(manager->ActivateItem(0, true)->Owner().Name(), "[0002] Customer");
}

TEST_F(SwarmItemManagerTest, SecondReturnOfAnInactiveItemIsIgnored) {
    StartPool({Config(customer)});
    SwarmItem& a = Activate();
    a.Kill();
    a.Kill();
    EXPECT_THAT(InactiveNames(), ElementsAre("[0000] Customer"));
    // Stacked once, it is handed out once: the second caller gets a new item.
    EXPECT_EQ(&Activate(), &a);
    // a is active again and the stack is empty, so this request cannot get it a second time.
    EXPECT_NE(&Activate(), &a);
}

TEST_F(SwarmItemManagerTest, HooksRunWithTheStateChanges) {
    Engine::ObjectTemplate hooked("Hooked",
                                  [](Engine::SceneObject& root) { root.AddComponent<HookedItem>(); });
    StartPool({Config(hooked)});
    SwarmItem& item = Activate();
    item.Kill();
    // The pre-destroy hook runs during the prune itself, with no frame stepped. The order below
    // also differs by direction: an item is parented before it turns active, but turns inactive
    // before it is parented back.
    manager->PruneList(0, 1);
    // Initialize leaves a new item Inactive, which it already is: no state change.
    EXPECT_THAT(journal,
                ElementsAre("parented [0000] Hooked", "active [0000] Hooked", "inactive [0000] Hooked",
                            "parented [0000] Hooked", "pre-destroy [0000] Hooked"));
}

TEST_F(SwarmItemManagerTest, SettingTheSameStateSwitchesAgainAndDrawsANewLifespan) {
    Engine::ObjectTemplate hooked("Hooked", [](Engine::SceneObject& root) {
        auto& item = root.AddComponent<HookedItem>();
        // A wide range, so that a second draw is all but certain to differ from the first.
        item.minimumLifeSpan = 0.0f;
        item.maximumLifeSpan = 100.0f;
    });
    StartPool({Config(hooked)});
    SwarmItem& item = Activate();
    journal.clear();
    const float drawn = item.LifeSpanLeft();
    // Switched off behind the item's back, so its state still says Active. Setting Active again
    // switches the object on and draws a new lifespan, but the state-change hook stays silent.
    item.Owner().SetActive(false);
    item.SetState(STATE::Active);
    EXPECT_TRUE(item.Owner().ActiveSelf());
    EXPECT_NE(item.LifeSpanLeft(), drawn);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(SwarmItemManagerTest, TemplateWithoutSwarmItemIsReportedAndLeavesNothingBehind) {
    Engine::ObjectTemplate bare("Bare", [](Engine::SceneObject&) {});
    LogCapture log;
    StartPool({Config(bare)});
    // Counted after the pool has started, so its containers are included. The count is compared
    // without stepping a frame, so the rejected object must be gone at once.
    const uint32_t before = Engine::Object::LiveCount();
    EXPECT_EQ(manager->ActivateItem(0, false), nullptr);
    EXPECT_THAT(log.Messages(Engine::LogType::Error),
                ElementsAre("The object template Bare has no SwarmItem component, so it cannot be pooled"));
    EXPECT_EQ(Engine::Object::LiveCount(), before);
    EXPECT_THAT(ActiveNames(), IsEmpty());
}

TEST_F(SwarmItemManagerTest, MisuseFailsWithFixedMessages) {
    StartPool({Config(customer)});
    SwarmItem& item = Activate();
    try {
        manager->DeactiveItem(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Common::CantBeNullException& e) {
        EXPECT_STREQ(e.what(), "SwarmItem can't be null");
    }
    // With one template, 0 is the sole valid index.
    EXPECT_THROW(manager->ActivateItem(1, false), Common::ArgumentError);
    EXPECT_THROW(manager->ActivateItem(-1, false), Common::ArgumentError);

    // The inactive container is not made again.
    Engine::Destroy(manager->InactiveParentTransform()->Owner());
    try {
        item.Kill();
        ADD_FAILURE() << "no error";
    } catch (const Common::CantBeNullException& e) {
        EXPECT_STREQ(e.what(), "parentTransform can't be null");
    }
}

TEST_F(SwarmItemManagerTest, ActiveContainerIsMadeAgainWhenDestroyed) {
    StartPool({Config(customer)});
    SwarmItem& a = Activate();
    // Returned first, so that a sits under the inactive container and survives the destruction of
    // the active one.
    a.Kill();
    Engine::Destroy(manager->ActiveParentTransform()->Owner());
    EXPECT_EQ(manager->ActiveParentTransform(), nullptr);
    SwarmItem& again = Activate();
    ASSERT_NE(manager->ActiveParentTransform(), nullptr);
    EXPECT_EQ(again.GetTransform().Parent(), manager->ActiveParentTransform());
    EXPECT_EQ(manager->ActiveParentTransform()->Parent(), &manager->GetTransform());
}

TEST_F(SwarmItemManagerTest, DebugEventLines) {
    platform.SetFrameTime(1.0f);
    Engine::ObjectTemplate voter("Voter", [](Engine::SceneObject& root) { root.AddComponent<SwarmItem>(); });
    LogCapture log;
    StartPool({Config(customer, 2, 0.5f, 0.0f, 1.0f), Config(voter, 0, 0.75f, 2.5f, 0.75f)}, true);
    // Three frames first, so that the lines below must report frame 3 and not a default of zero.
    StepFrames(3);

    SwarmItem& a = Activate();
    SwarmItem& b = Activate();
    // Two active customers fill the cap of 2, which gives the refusal line.
    EXPECT_EQ(manager->ActivateItem(0, false), nullptr);
    a.Kill();
    SwarmItem& again = Activate();
    b.Kill();
    again.Kill(); // 2 of 2 inactive: prunes floor(2 * 0.5) = 1, the one returned last
    // Asks for no items but still writes a line. The 50% in it is the template's setting, not a
    // share worked out from the count.
    manager->PruneList(0, 0);

    // Numbering runs across templates: two customers took 0 and 1, the prune gave one number back,
    // and so the first voter is 1.
    SwarmItem& v = Activate(1);
    v.Kill(); // 1 of 1 at threshold 0.75: the delay starts
    // Leaves 0 of 1 inactive, which ends the delay. The recycled line comes before the one about
    // the timer.
    Activate(1);
    EXPECT_THAT(
        log.Messages(Engine::LogType::Information),
        ElementsAre(
            "Instantiated a new item [0000] Customer at frame: 3", //
            "Instantiated a new item [0001] Customer at frame: 3",
            "Could not activate item because the count [2] is at the maximum number for this item type at "
            "frame: 3",
            "Deactivated [0000] Customer at frame: 3",   //
            "Recycled item [0000] Customer at frame: 3", //
            "Deactivated [0001] Customer at frame: 3",   //
            "Deactivated [0000] Customer at frame: 3",
            "Inactive threshold [100%] reached for Customer list. Starting prune timer [0 seconds] at frame: "
            "3",
            "Pruning 1 items [50% of 2] from inactive Customer list at frame: 3",
            "Destroyed [0000] Customer at frame: 3",
            "Pruning 0 items [50% of 1] from inactive Customer list at frame: 3",
            "Instantiated a new item [0001] Voter at frame: 3", "Deactivated [0001] Voter at frame: 3",
            "Inactive threshold [75%] reached for Voter list. Starting prune timer [2.5 seconds] at frame: 3",
            "Recycled item [0001] Voter at frame: 3",
            "Dropped below inactive threshold [75%] for Voter list before timer expired. Stopping prune "
            "timer at frame: 3"));
}

TEST_F(SwarmItemManagerTest, NoEventLinesWithoutDebugEvents) {
    LogCapture log;
    // The cap of 1 and the full prune share make the calls below go through a refusal, a return
    // and a prune, which would write lines with debug events on.
    StartPool({Config(customer, 1, 1.0f)});
    SwarmItem& a = Activate();
    manager->ActivateItem(0, false);
    a.Kill();
    EXPECT_THAT(log.Entries(), IsEmpty());
}
