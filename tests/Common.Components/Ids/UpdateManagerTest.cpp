/*
 * Checks the order in which an UpdateManager visits its entries each frame, and what happens when
 * entries are removed, added, switched off or destroyed. The test manager installs Visit as its
 * routine when it is created; each visit notes the entry's name and then runs an optional step,
 * through which a test changes the list in the middle of a pass. Tests compare the names noted in
 * one frame with those of the next.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/UpdateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Declared early because Manager names it as a template argument. Visit is defined further down,
// where the class is complete.
class Entry;

// Records which entries it visited; a visit can run a test's step.
class Manager : public Common::UpdateManager<Entry> {
public:
    // Read in OnCreated, so it has to be set while the scene is being built, as Start does.
    bool install = true;
    std::vector<std::string> visits;
    std::function<void(Entry&)> onVisit;

protected:
    void OnCreated() override {
        if (install) {
            Init(UpdateAction::Bind<&Manager::Visit>(this));
        }
    }

private:
    void Visit(Entry& entry);
};

class Entry : public Engine::Component {};

void Manager::Visit(Entry& entry) {
    // The name is noted before the step runs, so an entry that removes itself still counts as
    // visited in that pass.
    visits.push_back(entry.Owner().Name());
    if (onVisit) {
        onVisit(entry);
    }
}

class UpdateManagerTest : public HeadlessFixture {
protected:
    // A manager and entries A, B, C, D registered in that order.
    void Start(bool install = true) {
        StartScene([&](Engine::Scene& scene) {
            manager = &scene.CreateObject("Manager").AddComponent<Manager>();
            manager->install = install;
            for (const char* name : {"A", "B", "C", "D"}) {
                Entry& entry = scene.CreateObject(name).AddComponent<Entry>();
                entries.push_back(&entry);
                manager->Add(entry);
            }
        });
    }
    Entry& Named(const std::string& name) {
        for (Entry* entry : entries) {
            if (entry->Owner().Name() == name) {
                return *entry;
            }
        }
        // Throwing ends the test on a misspelt name, so callers never need to check the result.
        throw std::runtime_error("no entry " + name);
    }

    Manager* manager = nullptr;
    std::vector<Entry*> entries;
};

TEST_F(UpdateManagerTest, VisitsActiveEntriesInOrderOfRegistration) {
    Start();
    Named("B").Owner().SetActive(false);
    StepFrames(1);
    EXPECT_EQ(manager->visits, (std::vector<std::string>{"A", "C", "D"}));
    manager->visits.clear();
    manager->Remove(Named("C"));
    Named("B").Owner().SetActive(true);
    StepFrames(1);
    // "B" kept its place while inactive and comes back between "A" and "D", not at the end.
    EXPECT_EQ(manager->visits, (std::vector<std::string>{"A", "B", "D"}));
}

// One removal in the middle of a pass: when visitedWhenChanging is reached, removed is taken out.
// firstPass lists the names noted in that frame and secondPass those of the next.
struct ChangeDuringPass {
    const char* name;
    const char* visitedWhenChanging;
    const char* removed;
    std::vector<std::string> firstPass;
    std::vector<std::string> secondPass;

    // GoogleTest calls this to print a parameter, so a failure shows the case name instead of raw
    // bytes.
    friend void PrintTo(const ChangeDuringPass& c, std::ostream* out) { *out << c.name; }
};

class UpdateManagerChangeTest : public UpdateManagerTest,
                                public ::testing::WithParamInterface<ChangeDuringPass> {};

// A removal during the pass neither skips the entry after the removed one nor visits any entry twice.
TEST_P(UpdateManagerChangeTest, RemovalDuringThePassVisitsEveryOtherEntryOnce) {
    const ChangeDuringPass& change = GetParam();
    Start();
    manager->onVisit = [&](Entry& visited) {
        if (visited.Owner().Name() == change.visitedWhenChanging) {
            manager->Remove(Named(change.removed));
        }
    };
    StepFrames(1);
    EXPECT_EQ(manager->visits, change.firstPass);
    manager->visits.clear();
    // Without this the second pass would try the same removal again.
    manager->onVisit = nullptr;
    StepFrames(1);
    EXPECT_EQ(manager->visits, change.secondPass);
    EXPECT_EQ(manager->Count(), 3);
}

// Each case moves the removed entry to another side of the current one. When "B" removes itself,
// "C" moves up into its place and a plain index would step over it; when "C" removes "A", "D"
// moves up in the same way. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateManagerChangeTest,
    ::testing::Values(
        ChangeDuringPass{"RemovesItself", "B", "B", {"A", "B", "C", "D"}, {"A", "C", "D"}},
        ChangeDuringPass{"RemovesALaterEntry", "A", "C", {"A", "B", "D"}, {"A", "B", "D"}},
        ChangeDuringPass{"RemovesAnEarlierEntry", "C", "A", {"A", "B", "C", "D"}, {"B", "C", "D"}},
        ChangeDuringPass{"RemovesTheLastEntry", "D", "D", {"A", "B", "C", "D"}, {"A", "B", "C"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(UpdateManagerTest, AnEntryAddedDuringThePassIsFirstVisitedNextFrame) {
    Start();
    Entry* late = nullptr;
    manager->onVisit = [&](Entry& visited) {
        // "B" is visited in the second frame too; the check on late keeps "E" from being added
        // twice.
        if (visited.Owner().Name() == "B" && !late) {
            late = &Engine::CreateObject("E").AddComponent<Entry>();
            manager->Add(*late);
        }
    };
    StepFrames(1);
    EXPECT_EQ(manager->visits, (std::vector<std::string>{"A", "B", "C", "D"}));
    manager->visits.clear();
    StepFrames(1);
    EXPECT_EQ(manager->visits, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(UpdateManagerTest, ADestroyedEntryThatDidNotUnregisterIsSkipped) {
    Start();
    // Remove is not called, so the manager itself has to notice that the entry is gone.
    Engine::Destroy(Named("B").Owner());
    StepFrames(1);
    EXPECT_EQ(manager->visits, (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(UpdateManagerTest, WithoutARoutineEachFrameLogsAndVisitsNothing) {
    LogCapture log;
    Start(/*install=*/false);
    StepFrames(2);
    EXPECT_TRUE(manager->visits.empty());
    // One assertion for each of the two frames, not one for each of the four entries.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 2);
}

} // namespace
