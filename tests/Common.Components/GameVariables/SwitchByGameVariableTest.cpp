/*
 * Checks the components that activate, deactivate or destroy their target objects according to a
 * boolean game variable. Start builds a scene holding the variables and the query component that
 * answers for them, then lets the test add targets and the component under test. The tests run one
 * frame before looking for the effect, and follow the targets through weak handles, which can tell
 * that an object has been destroyed.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/GameVariables/DestroyByGameVariable.h"
#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Common.Components/GameVariables/SetActiveByGameVariable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// "shouted" is present but is not exactly "true", so it reads as false; this separates a false
// result from a missing key.
constexpr std::string_view TEXT = "<GameVariables useOverride=\"\"><Entry key=\"yes\" value=\"true\"/>"
                                  "<Entry key=\"no\" value=\"false\"/><Entry key=\"shouted\" value=\"TRUE\"/>"
                                  "</GameVariables>";

class SwitchByGameVariableTest : public HeadlessFixture {
protected:
    // The variables from TEXT, answered through the queries, and whatever else the test adds.
    void Start(const std::function<void(Engine::Scene&)>& build) {
        StartScene([&](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("GameVariables");
            auto& variables = object.AddComponent<Common::GameVariables>();
            variables.gameVarXmlPath = "embedded";
            variables.useStreamingSource = false;
            variables.nonStreamingSource = Engine::TextAsset{"Variables", TEXT};
            // The switching components hold no reference to the variables; they reach them through
            // this query component, so it has to be in the scene.
            object.AddComponent<Common::GameVariablesQuery>().gameVariables = &variables;
            // Runs last, so the objects a test adds come after the variables and the query in the
            // scene.
            build(scene);
        });
    }
};

struct SetActiveCase {
    bool active;
    const char* variable;
    // True exactly when the variable's value equals active: active false with variable "no" ends
    // active, active true with "no" ends inactive.
    bool targetsEndActive;
};

TEST_F(SwitchByGameVariableTest, SetActiveMakesTargetsActiveExactlyWhenTheVariableEqualsActive) {
    for (const SetActiveCase& c : {SetActiveCase{true, "yes", true}, SetActiveCase{true, "no", false},
                                   SetActiveCase{false, "no", true}, SetActiveCase{false, "yes", false}}) {
        SCOPED_TRACE(std::string("active ") + (c.active ? "true" : "false") + ", variable " + c.variable);
        // The old runtime is destroyed before the next is built on the same platform. Assigning
        // directly would construct the second while the first still exists.
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(platform);
        std::vector<Engine::Weak<Engine::SceneObject>> targets;
        Start([&](Engine::Scene& scene) {
            for (const char* name : {"First", "Second"}) {
                Engine::SceneObject& target = scene.CreateObject(name);
                // Targets start in the opposite of the expected state, so a switch that does
                // nothing fails the case.
                target.SetActive(!c.targetsEndActive);
                targets.emplace_back(target);
            }
            auto& switcher = scene.CreateObject("Switch").AddComponent<Game::SetActiveByGameVariable>();
            switcher.gameVariableId = c.variable;
            switcher.active = c.active;
            switcher.targets = targets;
        });
        StepFrames(1);
        for (const auto& target : targets) {
            EXPECT_EQ(target->ActiveSelf(), c.targetsEndActive) << target->Name();
        }
    }
}

TEST_F(SwitchByGameVariableTest, DestroyRemovesTargetsAtOnceUnlessTheVariableIsTrue) {
    struct Case {
        const char* variable;
        bool destroyed;
    };
    // "shouted" holds TRUE, which reads as false, so its targets are destroyed just as for "no".
    for (const Case& c : {Case{"yes", false}, Case{"no", true}, Case{"shouted", true}}) {
        SCOPED_TRACE(c.variable);
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Engine::Weak<Engine::SceneObject> target;
        Engine::Weak<Engine::SceneObject> child;
        Start([&](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("Target");
            Engine::SceneObject& inner = scene.CreateObject("Child");
            inner.GetTransform().SetParent(&object.GetTransform(), false);
            target = object;
            child = inner;
            auto& destroyer = scene.CreateObject("Destroyer").AddComponent<Common::DestroyByGameVariable>();
            destroyer.gameVariableId = c.variable;
            // The child goes with its parent and then reads as missing.
            destroyer.targets = {target, child};
        });
        // Starting the scene must leave the target in place; the destruction belongs to the first
        // frame.
        EXPECT_TRUE(target.IsAlive());
        StepFrames(1);
        EXPECT_EQ(!target.IsAlive(), c.destroyed);
        EXPECT_EQ(!child.IsAlive(), c.destroyed);
    }
}

TEST_F(SwitchByGameVariableTest, DestroyMayListItsOwnObject) {
    Engine::Weak<Engine::SceneObject> self;
    Engine::Weak<Engine::SceneObject> other;
    Start([&](Engine::Scene& scene) {
        Engine::SceneObject& object = scene.CreateObject("Destroyer");
        self = object;
        other = scene.CreateObject("Other");
        auto& destroyer = object.AddComponent<Common::DestroyByGameVariable>();
        destroyer.gameVariableId = "no";
        // The component's own object comes first in the list, so the test shows that the rest of
        // the list is still worked through after the component has doomed itself.
        destroyer.targets = {self, other};
    });
    StepFrames(1);
    EXPECT_FALSE(self.IsAlive());
    EXPECT_FALSE(other.IsAlive());
}

TEST_F(SwitchByGameVariableTest, MissingIdOrTargetsAreSetUpFaults) {
    LogCapture log;
    Engine::Weak<Engine::SceneObject> target;
    Start([&](Engine::Scene& scene) {
        target = scene.CreateObject("Target");
        scene.CreateObject("NoId").AddComponent<Game::SetActiveByGameVariable>().targets = {target};
        scene.CreateObject("NoIdEither").AddComponent<Common::DestroyByGameVariable>().targets = {target};
        scene.CreateObject("NoTargets").AddComponent<Game::SetActiveByGameVariable>().gameVariableId = "no";
        scene.CreateObject("NoTargetsEither").AddComponent<Common::DestroyByGameVariable>().gameVariableId =
            "no";
    });
    StepFrames(1);
    // Four components with one field missing each give one assertion apiece.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>(4, "AssertionError"));
    EXPECT_TRUE(log.Messages(Engine::LogType::Exception).empty()); // an empty id is not looked up
    EXPECT_TRUE(target.IsAlive());
    // The two components without an id list this target, and neither may deactivate or destroy it.
    EXPECT_TRUE(target->ActiveSelf());
}

} // namespace
