/*
 * Runs PrefabManager against a real item manager in a headless scene: items are preloaded,
 * reserved, requested, pruned and killed by template name. StartPools puts both components on one
 * object and hands over the templates and the two lists; the tests then act through the prefab
 * manager and check the item manager's active and inactive items. The preload and prune lists are
 * worked off over several frames, so tests move them on with StepFrames. Loops over a case table
 * call FreshRuntime for each row, so that pools and item numbers start over.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/PrefabManager.h"
#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Common.Components/UnknownPrefabError.h"
#include "CommonCore/CantBeNullException.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Swarm/SwarmItem.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using Common::PrefabManager;
using PreloadData = Common::PrefabManager::PreloadData;
using PruneData = Common::PrefabManager::PruneData;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads the item manager's own lists.
class ProbeItemManager : public Common::SelfManagingSwarmItemManager {
public:
    // Makes the inherited list access public, so that tests can check the order of the inactive
    // stack and the active count, not just a number per name.
    const PrefabItemLists& Lists(int32_t index) const { return ListsAt(index); }
};

class PrefabManagerTest : public HeadlessFixture {
protected:
    // Ends the runtime and starts another within one test, for loops that need a clean pool per
    // row. StartPools has to follow, because items and prefabs still point at components of the
    // runtime that has ended.
    void FreshRuntime() {
        TearDown();
        SetUp();
    }

    // The item holds a pointer to the template, so the template must stay alive as long as the
    // pool may make items from it. With maxItemCount left at 0 these tests meet no limit: Preload
    // can have several items active at once.
    static PrefabItem Config(const Engine::ObjectTemplate& prefab, int32_t maxItemCount = 0) {
        PrefabItem item;
        item.prefab = &prefab;
        item.maxItemCount = maxItemCount;
        return item;
    }

    // One scene object with an item manager and its prefab manager, as a scene would set them up.
    void StartPools(std::vector<PrefabItem> templates, std::vector<PreloadData> preload = {},
                    std::vector<PruneData> prune = {}) {
        StartScene([&](Engine::Scene& scene) {
            // The fields are filled in after AddComponent but still inside the callback. The
            // creation steps run once the callback is done, so they already see the templates, the
            // item manager and both lists.
            Engine::SceneObject& object = scene.CreateObject("Pools");
            items = &object.AddComponent<ProbeItemManager>();
            items->itemPrefabs = std::move(templates);
            prefabs = &object.AddComponent<PrefabManager>();
            prefabs->itemManager = items;
            prefabs->SetPreloadDataList(std::move(preload));
            prefabs->SetPruneDataList(std::move(prune));
        });
    }

    // Bottom of the stack first.
    std::vector<std::string> InactiveNames(int32_t index) const {
        // The last name is the item Request hands out next. An entry whose object is gone is shown
        // as a marker instead of being dereferenced.
        std::vector<std::string> names;
        for (const auto& entry : items->Lists(index).inactiveItems) {
            names.push_back(entry ? entry->Owner().Name() : "<destroyed>");
        }
        return names;
    }

    // The root gets a SwarmItem because the tests read an item's state and template index from it
    // and return the item through it.
    static Engine::ObjectTemplate Pooled(const char* name) {
        return Engine::ObjectTemplate(name,
                                      [](Engine::SceneObject& root) { root.AddComponent<SwarmItem>(); });
    }

    Engine::ObjectTemplate customer = Pooled("Customer");
    Engine::ObjectTemplate voter = Pooled("Voter");
    Engine::ObjectTemplate bowl = Pooled("Bowl");
    // Both components belong to the scene; StartPools sets these pointers, and they are valid only
    // while that runtime lives.
    ProbeItemManager* items = nullptr;
    PrefabManager* prefabs = nullptr;
};

} // namespace

TEST_F(PrefabManagerTest, PreloadOneFrameAfterCreationMakesOnlyWhatIsMissing) {
    // Preload tops the pool up to the number asked for. With 5 asked, a pool of 0 gets 5 items, a
    // pool of 2 gets 3 more, and a pool of 6 keeps all 6, since nothing is removed.
    const struct {
        int32_t alreadyInactive;
        int32_t inactiveAfter;
    } cases[] = {{0, 5}, {2, 5}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alreadyInactive);
        FreshRuntime();
        // The preload list names the templates in the opposite order to the template list, so the
        // counts come out right only if each name is looked up.
        StartPools({Config(voter), Config(customer)}, {PreloadData("Customer", 5), PreloadData("Voter", 1)});
        // No frame has passed yet, so the delayed preload will find these items already in the
        // pool.
        prefabs->Reserve("Customer", c.alreadyInactive);
        EXPECT_EQ(prefabs->GetInactiveCount("Customer"), c.alreadyInactive);
        EXPECT_EQ(prefabs->GetInactiveCount("Voter"), 0);

        StepFrames(1);
        EXPECT_EQ(prefabs->GetInactiveCount("Customer"), c.inactiveAfter);
        EXPECT_EQ(prefabs->GetInactiveCount("Voter"), 1);
        // Index 1 is Customer. Preloading makes its items by taking them out as active ones, so it
        // has to return every one of them.
        EXPECT_EQ(items->Lists(1).ActiveCount(), 0);
        // Another frame adds nothing: the preload list is worked off once, not on each frame.
        StepFrames(1);
        EXPECT_EQ(prefabs->GetInactiveCount("Customer"), c.inactiveAfter);
    }
}

TEST_F(PrefabManagerTest, PreloadMakesNewItemsAndReturnsThemInOrder) {
    StartPools({Config(customer)});
    prefabs->Reserve("Customer", 1);
    // One of the three is there already, so two are made, 0001 and 0002, and they go on top of
    // 0000 in the order they were made.
    prefabs->Preload("Customer", 3);
    // All active at once, so none of them is the item already in the pool handed out again.
    EXPECT_THAT(InactiveNames(0), ElementsAre("[0000] Customer", "[0001] Customer", "[0002] Customer"));
}

TEST_F(PrefabManagerTest, ReserveAddsNewItemsWhateverThePoolHolds) {
    StartPools({Config(customer)});
    // Reserve adds to what is there, where Preload fills up to a total: 2 and then 3 gives 5,
    // while a preload of 3 would have stopped at 3.
    prefabs->Reserve("Customer", 2);
    prefabs->Reserve("Customer", 3);
    EXPECT_EQ(prefabs->GetInactiveCount("Customer"), 5);
    EXPECT_EQ(items->Lists(0).ActiveCount(), 0);
}

TEST_F(PrefabManagerTest, CapOfActiveItemsStopsRequestsAndBulkOperationsShort) {
    // The cap limits active items, not the size of the pool. Preload holds its items active until
    // it is done, so a cap of 2 ends it after 2 of 5, and those 2 stay in the pool. With one item
    // already out under a cap of 1, Reserve and Request get nothing at all. Each operation that
    // falls short logs one warning, and the frame in it is 0 because no frame is stepped.
    const struct {
        const char* label;
        int32_t cap;
        int32_t activeBefore;
        std::function<void(PrefabManager&)> operation;
        int32_t inactiveAfter;
        std::vector<std::string> warnings;
    } cases[] = {
        {"preload",
         2,
         0,
         [](PrefabManager& p) { p.Preload("Customer", 5); },
         2,
         {"Preload of Customer stopped after 2 of 5 items: no more could be made at frame: 0"}},
        // One item active at a time, so a cap of 1 does not stop it.
        {"reserve", 1, 0, [](PrefabManager& p) { p.Reserve("Customer", 3); }, 3, {}},
        {"reserve at the cap",
         1,
         1,
         [](PrefabManager& p) { p.Reserve("Customer", 3); },
         0,
         {"Reserve of Customer stopped after 0 of 3 items: no more could be made at frame: 0"}},
        {"request at the cap",
         1,
         1,
         [](PrefabManager& p) { EXPECT_EQ(p.Request("Customer"), nullptr); },
         0,
         {"No item of Customer could be handed out at frame: 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FreshRuntime();
        StartPools({Config(customer, c.cap)});
        for (int32_t i = 0; i < c.activeBefore; ++i) {
            ASSERT_NE(prefabs->Request("Customer"), nullptr);
        }
        // Capturing starts after the setup requests, so only warnings from the operation itself
        // are compared.
        LogCapture log;
        c.operation(*prefabs);
        EXPECT_EQ(prefabs->GetInactiveCount("Customer"), c.inactiveAfter);
        EXPECT_EQ(log.Messages(Engine::LogType::Warning), c.warnings);
    }
}

TEST_F(PrefabManagerTest, RequestHandsOutAnActiveItemPlacedWhereAsked) {
    StartPools({Config(customer)});
    const Engine::Quaternion turned = Engine::Quaternion::FromEuler({0, 0, 90});
    Engine::SceneObject* object = prefabs->Request("Customer", {1, 2, 3}, turned);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(object->GetComponent<SwarmItem>()->State(), SwarmItem::STATE::Active);
    // Position and rotation are compared within a tolerance, because float arithmetic need not
    // give back the exact numbers.
    EXPECT_LT(Engine::Vector3::Distance(object->GetTransform().Position(), {1, 2, 3}), 1e-5f);
    EXPECT_NEAR(Engine::Quaternion::Angle(object->GetTransform().Rotation(), turned), 0.0f, 0.01f);

    object->GetComponent<SwarmItem>()->Recycle();
    // The recycled item is the only one in the pool, so a request by template index returns the
    // same object instead of making a new one.
    EXPECT_EQ(prefabs->Request(0), object);
}

TEST_F(PrefabManagerTest, NamesAreExactAndARepeatedNameFindsTheLaterTemplate) {
    Engine::ObjectTemplate otherCustomer = Pooled("Customer");
    // Two templates share a name, at index 0 and index 2. Both are counted, but the name leads to
    // index 2, so the first one can no longer be reached by name.
    StartPools({Config(customer), Config(voter), Config(otherCustomer)});
    EXPECT_EQ(prefabs->PrefabCount(), 3);
    EXPECT_EQ(prefabs->ItemManager(), items);
    EXPECT_TRUE(prefabs->ContainsPrefab("Customer"));
    EXPECT_FALSE(prefabs->ContainsPrefab("customer"));
    EXPECT_FALSE(prefabs->ContainsPrefab("Customer(Clone)"));
    Engine::SceneObject* object = prefabs->Request("Customer");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<SwarmItem>()->PrefabIndex(), 2);
}

TEST_F(PrefabManagerTest, UnknownNameIsLoggedThenFails) {
    // Both kinds of Request log the name that was not found, while the other three operations log
    // a failed assertion. All five then throw the same error type.
    const struct {
        const char* label;
        std::function<void(PrefabManager&)> operation;
        const char* logged;
    } cases[] = {
        {"request", [](PrefabManager& p) { p.Request("Ghost"); }, "Ghost"},
        {"placed request", [](PrefabManager& p) { p.Request("Ghost", {}, {}); }, "Ghost"},
        {"preload", [](PrefabManager& p) { p.Preload("Ghost", 1); }, "AssertionError"},
        {"inactive count", [](PrefabManager& p) { p.GetInactiveCount("Ghost"); }, "AssertionError"},
        {"reserve", [](PrefabManager& p) { p.Reserve("Ghost", 1); }, "AssertionError"},
    };
    StartPools({Config(customer)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each row lets the check below demand exactly one error.
        LogCapture log;
        EXPECT_THROW(c.operation(*prefabs), Common::UnknownPrefabError);
        EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre(c.logged));
    }
}

TEST_F(PrefabManagerTest, MissingItemManagerIsReportedAtCreationAndNothingIsPreloaded) {
    LogCapture log;
    StartScene([&](Engine::Scene& scene) {
        // The item manager is left null here. That costs one assertion at creation, and the two
        // frames after it raise no exception from the preload list; counting and looking up then
        // behave as if there were no templates.
        prefabs = &scene.CreateObject("Pools").AddComponent<PrefabManager>();
        prefabs->preloadDataList = {PreloadData("Customer", 2)};
    });
    StepFrames(2);
    EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre("AssertionError"));
    EXPECT_THAT(log.Messages(Engine::LogType::Exception), IsEmpty());
    EXPECT_EQ(prefabs->PrefabCount(), 0);
    EXPECT_FALSE(prefabs->ContainsPrefab("Customer"));
    // Written as a try block so that the message can be checked too. If nothing is thrown,
    // ADD_FAILURE reports it.
    try {
        prefabs->Request(0);
        ADD_FAILURE() << "no error";
    } catch (const Common::CantBeNullException& e) {
        EXPECT_STREQ(e.what(), "itemManager can't be null");
    }
}

TEST_F(PrefabManagerTest, PreloadEndsWithItsManager) {
    StartPools({Config(customer)}, {PreloadData("Customer", 2)});
    // The preload is due one frame after creation, so destroying the manager before the first step
    // cancels it. The item manager stays on the object and is asked directly, since prefabs must
    // not be used any more.
    Engine::Destroy(*prefabs);
    StepFrames(2);
    EXPECT_EQ(items->GetInactiveCount(0), 0);
}

TEST_F(PrefabManagerTest, PruneInactiveListKeepsAtMostTheMaximum) {
    // The stack holds five items with 0000 at the bottom, and pruning takes from the top: a
    // maximum of 2 removes three and leaves 0000 and 0001, and a maximum of 5 removes none. Both 0
    // and -3 log the error and still empty the list; for -3 the plain difference would be 8, more
    // than the five items present.
    const struct {
        int32_t maxCount;
        std::vector<std::string> left;
        std::vector<std::string> errors;
    } cases[] = {
        {2, {"[0000] Customer", "[0001] Customer"}, {}},
        {5,
         {"[0000] Customer", "[0001] Customer", "[0002] Customer", "[0003] Customer", "[0004] Customer"},
         {}},
        {0, {}, {"Max count can't be zero."}},
        // No more than the stack holds.
        {-3, {}, {"Max count can't be zero."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxCount);
        FreshRuntime();
        StartPools({Config(customer)});
        prefabs->Reserve("Customer", 5);
        LogCapture log;
        items->PruneInactiveList(0, c.maxCount);
        EXPECT_EQ(InactiveNames(0), c.left);
        EXPECT_EQ(log.Messages(Engine::LogType::Error), c.errors);
    }
}

TEST_F(PrefabManagerTest, PruneTrimsOneTemplatePerFrameFromTheListAsItWasWhenCalled) {
    StartPools({Config(customer), Config(voter), Config(bowl)}, {},
               {PruneData("Customer", 2), PruneData("Voter", 1), PruneData("Bowl", 3)});
    for (const char* name : {"Customer", "Voter", "Bowl"}) {
        prefabs->Reserve(name, 5);
    }
    // The first entry is trimmed inside this call and each later one on a frame of its own:
    // Customer goes from 5 to 2 now, Voter from 5 to 1 on the next frame, and Bowl from 5 to 3 on
    // the one after.
    prefabs->Prune();
    // Emptying the list does not stop the run already under way; Voter and Bowl are still trimmed
    // below.
    prefabs->SetPruneDataList({});
    // The three most recently returned customers went.
    EXPECT_THAT(InactiveNames(0), ElementsAre("[0000] Customer", "[0001] Customer"));
    EXPECT_EQ(prefabs->GetInactiveCount("Voter"), 5);
    StepFrames(1);
    EXPECT_EQ(prefabs->GetInactiveCount("Voter"), 1);
    EXPECT_EQ(prefabs->GetInactiveCount("Bowl"), 5);
    StepFrames(1);
    EXPECT_EQ(prefabs->GetInactiveCount("Bowl"), 3);
}

TEST_F(PrefabManagerTest, PruneStopsAtAnUnknownName) {
    StartPools({Config(customer), Config(voter)}, {},
               {PruneData("Customer", 1), PruneData("Ghost", 1), PruneData("Voter", 1)});
    prefabs->Reserve("Customer", 3);
    prefabs->Reserve("Voter", 3);
    LogCapture log;
    // Customer is trimmed at once, so the call itself succeeds. The unknown name comes up on a
    // later frame, where the error is logged as an exception instead of being thrown at the test,
    // and Voter after it is not reached.
    prefabs->Prune();
    StepFrames(3);
    EXPECT_EQ(prefabs->GetInactiveCount("Customer"), 1);
    EXPECT_EQ(prefabs->GetInactiveCount("Voter"), 3);
    EXPECT_THAT(log.Messages(Engine::LogType::Exception), ElementsAre("No prefab is named \"Ghost\""));
}

TEST_F(PrefabManagerTest, KillAllActiveItemsMovesThemWithoutChangingTheirState) {
    StartPools({Config(customer), Config(voter)});
    // Numbers run across all templates: returned is 0000, c1 is 0001, v0 is 0002 and c2 is 0003.
    // Killing the first puts it at the bottom of the customer stack before the sweep.
    Engine::SceneObject* returned = prefabs->Request("Customer");
    Engine::SceneObject* c1 = prefabs->Request("Customer");
    Engine::SceneObject* v0 = prefabs->Request("Voter");
    Engine::SceneObject* c2 = prefabs->Request("Customer");
    returned->GetComponent<SwarmItem>()->Kill();

    prefabs->KillAllActiveItems();
    EXPECT_EQ(items->Lists(0).ActiveCount(), 0);
    EXPECT_EQ(items->Lists(1).ActiveCount(), 0);
    EXPECT_THAT(InactiveNames(0), ElementsAre("[0000] Customer", "[0001] Customer", "[0003] Customer"));
    EXPECT_THAT(InactiveNames(1), ElementsAre("[0002] Voter"));
    // The sweep is not the same as killing each item: these three still report Active and stay
    // active in the scene, although they now hang under the inactive parent.
    for (Engine::SceneObject* object : {c1, v0, c2}) {
        EXPECT_EQ(object->GetComponent<SwarmItem>()->State(), SwarmItem::STATE::Active);
        EXPECT_TRUE(object->ActiveInHierarchy());
        EXPECT_EQ(object->GetTransform().Parent(), items->InactiveParentTransform());
    }
    // They are handed out again like any returned item.
    EXPECT_EQ(prefabs->Request("Customer"), c2);
}
