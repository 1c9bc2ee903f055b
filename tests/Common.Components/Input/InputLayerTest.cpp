#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputLayerElement.h"
#include "Common.Components/Input/InputLayerManager.h"
#include "Common.Components/Input/InputLayerStack.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/BoxCollider3D.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using Common::InputLayer;
using Common::InputLayerElement;
using Common::InputLayerManager;
using Common::InputLayerStack;

namespace {

// Layers named by one letter, each with one element: a 2 x 2 box in the x-y plane at its own spot,
// seen through the main camera. The stack starts from the given initial layers.
class InputLayerTest : public HeadlessFixture {
protected:
    std::map<std::string, InputLayer*> layers;
    InputLayerStack* stack = nullptr;
    InputLayerManager* manager = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        InputLayerManager::OnDomainReload();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        InputLayerManager::OnDomainReload();
    }

    struct LayerSpec {
        LayerSpec(std::string n, bool m = false, Engine::Vector3 a = {})
            : name(std::move(n)), modal(m), at(a) {}
        std::string name;
        bool modal;
        Engine::Vector3 at;
    };

    void Start(const std::vector<LayerSpec>& specs, const std::vector<std::string>& initial) {
        StartScene([&](Engine::Scene& scene) {
            for (const LayerSpec& spec : specs) {
                Engine::SceneObject& object = scene.CreateObject(spec.name);
                InputLayer& layer = object.AddComponent<InputLayer>();
                layer.modal = spec.modal;
                Engine::SceneObject& part = scene.CreateObject(spec.name + "Part");
                part.GetTransform().SetPosition(spec.at);
                part.AddComponent<Engine::BoxCollider2D>().size = {2, 2};
                InputLayerElement& element = part.AddComponent<InputLayerElement>();
                element.referenceCameraName = "Main Camera";
                element.touchColliders2d = {part.GetComponent<Engine::BoxCollider2D>()};
                layer.AddElement(element);
                layers[spec.name] = &layer;
            }
            Engine::SceneObject& input = scene.CreateObject("Input");
            stack = &input.AddComponent<InputLayerStack>();
            for (const std::string& name : initial) {
                stack->initialLayers.push_back(layers[name]);
            }
            manager = &input.AddComponent<InputLayerManager>();
            manager->layerStack = stack;
        });
        AddMainCamera();
    }

    // Bottom to top, each layer's name with "+" when active and "-" when not.
    std::string Stack() const {
        std::string text;
        for (size_t i = 0; i < stack->Count(); ++i) {
            InputLayer* layer = stack->At(i);
            text += layer->Owner().Name() + (layer->IsActive() ? "+" : "-");
        }
        return text;
    }

    Engine::Vector3 ScreenOf(Engine::Vector3 world) const {
        Engine::Vector2 screen = WorldToScreen(world);
        return {screen.x, screen.y, 10.0f};
    }
};

TEST_F(InputLayerTest, ResetPutsTheFirstInitialLayerOnTopAndAModalLayerShutsOffThoseBelow) {
    struct Case {
        bool bModal;
        const char* expected;
    };
    for (const Case& c : {Case{false, "C+B+A+"}, Case{true, "C-B+A+"}}) {
        SCOPED_TRACE(c.expected);
        layers.clear();
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(platform);
        Start({{"A"}, {"B", c.bModal}, {"C"}}, {"A", "B", "C"});
        EXPECT_EQ(Stack(), c.expected);
        EXPECT_EQ(stack->Top(), layers["A"]);
    }
}

TEST_F(InputLayerTest, PushingALayerAlreadyLowerAddsAnEntryAndItsLowestEntryDecidesItsFlag) {
    Start({{"X"}, {"M", true}, {"Y"}}, {"Y", "M", "X"});
    EXPECT_EQ(Stack(), "X-M+Y+");

    stack->Push(*layers["X"]);
    EXPECT_EQ(Stack(), "X-M+Y+X-"); // the top entry is set, then the entry below the modal layer clears it

    // The layer already on top: nothing at all happens, not even the walk that would clear it again.
    layers["X"]->Activate();
    stack->Push(*layers["X"]);
    EXPECT_EQ(Stack(), "X+M+Y+X+");
}

TEST_F(InputLayerTest, PoppingAModalTopBringsBackTheLayersDownToTheNextModalOne) {
    Start({{"Base", true}, {"Game"}, {"Hud"}, {"Menu", true}}, {"Menu", "Hud", "Game", "Base"});
    EXPECT_EQ(Stack(), "Base-Game-Hud-Menu+");

    stack->Pop();
    EXPECT_EQ(Stack(), "Base+Game+Hud+");
    EXPECT_FALSE(layers["Menu"]->IsActive());

    // A deactivation lasts only until the next change of the stack.
    layers["Game"]->Deactivate();
    stack->Push(*layers["Menu"]);
    stack->Pop();
    EXPECT_EQ(Stack(), "Base+Game+Hud+");

    stack->Clear();
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_FALSE(layers["Base"]->IsActive());
    LogCapture log;
    stack->Pop(); // nothing to pop: nothing happens
    EXPECT_EQ(stack->Top(), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              std::vector<std::string>{"Can't get top if stack is empty."});
}

TEST_F(InputLayerTest, TheStackHitTestSkipsInactiveLayersAndNeverLooksBelowTheRequester) {
    // Low and High overlap at the origin; Side is elsewhere. Top to bottom: Side, High, Low.
    Start({{"Low", false, {0, 0, 0}}, {"High", false, {0, 0, 0}}, {"Side", false, {3, 0, 0}}},
          {"Side", "High", "Low"});
    const Engine::Vector3 origin = ScreenOf({0, 0, 0});

    EXPECT_TRUE(stack->RespondsToTouchPosition(origin, nullptr));
    EXPECT_TRUE(stack->RespondsToTouchPosition(origin, layers["Low"]));   // High is above Low
    EXPECT_FALSE(stack->RespondsToTouchPosition(origin, layers["High"])); // Low is below High
    EXPECT_FALSE(stack->RespondsToTouchPosition(origin, layers["Side"])); // nothing above Side

    layers["High"]->Deactivate();
    EXPECT_FALSE(stack->RespondsToTouchPosition(origin, layers["Low"]));
    EXPECT_TRUE(stack->RespondsToTouchPosition(origin, nullptr)); // walked on past High to Low
    EXPECT_TRUE(manager->RespondsToTouchPosition(ScreenOf({3, 0, 0}), layers["Low"]));
    // A layer never takes a position for itself.
    EXPECT_FALSE(layers["Low"]->RespondsToTouchPosition(origin, layers["Low"]));
}

TEST_F(InputLayerTest, AnElementIsHitByRaysUpTo1000UnitsAndBy2dCollidersOnlyWhenItHasThem) {
    Start({}, {});
    Engine::SceneObject& part = Engine::CreateObject("Part");
    auto& box = part.AddComponent<Engine::BoxCollider3D>();
    box.size = {2, 2, 2};
    InputLayerElement& element = part.AddComponent<InputLayerElement>();
    element.referenceCameraName = "Main Camera";
    element.SetColliders({box});
    const Engine::Vector3 centre = ScreenOf({0, 0, 0});

    struct Case {
        float z; // of the box; the camera is at z = -10 and looks along +z
        bool hit;
    };
    for (const Case& c : {Case{0, true}, Case{985, true}, Case{1015, false}, Case{-30, false}}) {
        SCOPED_TRACE(c.z);
        part.GetTransform().SetPosition({0, 0, c.z});
        EXPECT_EQ(element.RespondsToTouchPosition(centre), c.hit);
    }
    part.GetTransform().SetPosition({0, 0, 0});
    EXPECT_FALSE(element.RespondsToTouchPosition(ScreenOf({2, 0, 0})));

    // A 2D collider answers for the point the 3D collider misses.
    Engine::SceneObject& flat = Engine::CreateObject("Flat");
    flat.GetTransform().SetPosition({2, 0, 0});
    element.touchColliders2d = {&flat.AddComponent<Engine::BoxCollider2D>()};
    EXPECT_TRUE(element.RespondsToTouchPosition(ScreenOf({2, 0, 0})));

    LogCapture log;
    InputLayerElement& blind = Engine::CreateObject("Blind").AddComponent<InputLayerElement>();
    blind.referenceCameraName = "No Camera";
    blind.SetColliders({box});
    EXPECT_FALSE(blind.RespondsToTouchPosition(centre));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "No Camera"), 1);
}

TEST_F(InputLayerTest, TheSignalsActOnLayersByNameAndPopRemovesTheTopmostEntryWhereverItStands) {
    Start({{"Game"}, {"Hud"}, {"Menu", true}, {"Loose"}}, {"Hud", "Game"});
    EXPECT_EQ(Stack(), "Game+Hud+");

    InputLayerManager::PushInputLayer("Menu");
    EXPECT_EQ(Stack(), "Game-Hud-Menu+");
    InputLayerManager::PushInputLayer("Game");
    EXPECT_EQ(Stack(), "Game-Hud-Menu+Game-");

    InputLayerManager::PopInputLayer("Game"); // the topmost entry; the lower one stays
    EXPECT_EQ(Stack(), "Game-Hud-Menu+");
    InputLayerManager::PopInputLayer("Menu"); // not on top? it still goes
    EXPECT_EQ(Stack(), "Game+Hud+");
    InputLayerManager::PopInputLayer("Game");
    EXPECT_EQ(Stack(), "Hud+");

    // Activate and deactivate work on layers off the stack too, and run no modality walk.
    auto send = [](Common::Signal::Signal& signal, auto value) {
        signal.ClearParameters();
        signal.AddParameter(InputLayerManager::INPUT_LAYER_NAME, value);
        signal.Dispatch();
    };
    send(InputLayerManager::ACTIVATE_INPUT_LAYER, "Loose");
    EXPECT_TRUE(layers["Loose"]->IsActive());
    send(InputLayerManager::DEACTIVATE_INPUT_LAYER, "Hud");
    EXPECT_EQ(Stack(), "Hud-");
    send(InputLayerManager::ACTIVATE_INPUT_LAYER, 7); // not a name: nothing happens
    EXPECT_EQ(Stack(), "Hud-");

    LogCapture log;
    InputLayerManager::PushInputLayer("Nowhere");
    InputLayerManager::PopInputLayer("Hud");
    InputLayerManager::PopInputLayer("Hud"); // the stack is empty now
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{"Nowhere", "AssertionError"}));
    EXPECT_TRUE(stack->IsEmpty());

    // Destroying the manager takes its listeners off the signals; the start-up reset empties them too.
    EXPECT_EQ(InputLayerManager::PUSH_INPUT_LAYER.ListenerCount(), 1);
    Engine::Destroy(manager->Owner());
    EXPECT_EQ(InputLayerManager::PUSH_INPUT_LAYER.ListenerCount(), 0);
}

} // namespace
