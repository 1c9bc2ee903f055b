// A steady frame of input layers and processors: each processor's routine asks the layer stack whether
// a layer above its own takes the pointer, and a modal menu layer is pushed and popped by signal. The
// peer runs the same number of plain components that each make one call per frame.
#include "AllocationCounter.h"

#include "Common.Components/Input/InputFieldManager.h"
#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputLayerElement.h"
#include "Common.Components/Input/InputLayerManager.h"
#include "Common.Components/Input/InputLayerStack.h"
#include "Common.Components/Input/InputProcessor.h"
#include "Common.Components/Input/InputProcessorManager.h"
#include "Common.Components/Input/TouchCollider.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/UiInputField.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Measures a frame of pointer input handled through layers and processors against one in which
// plain components ask the same question directly. BuildScene makes the same camera, layers and
// objects for both runs and hangs a different component on the asking objects; either path ends in
// HitAsker::Ask, which queries the shared layer manager. RunSteadyFrames then drives the scene
// with a press and a release per frame, warms it up and counts allocations. The processor run also
// pushes and pops the menu, so the gap between the two times includes that work.
constexpr int PROCESSORS = 20;
constexpr int WARM_UP_FRAMES = 100;

// What a game's input routine might do: ask whether the pointer is over a layer above its own.
struct HitAsker {
    Common::InputLayerManager* manager = nullptr;
    Common::InputLayer* own = nullptr;
    int taken = 0;
    void Ask() {
        // The first two values match the point that the frame presses and releases. The camera
        // stands at z -10 and the layers at z 0, which are 10 apart, as in the third value.
        if (manager->RespondsToTouchPosition({270, 480, 10}, own)) {
            ++taken;
        }
    }
};

// The peer's component: it reaches Ask from its own frame callback, with no processor between.
class PlainCaller : public Engine::Component {
public:
    HitAsker* asker = nullptr;

protected:
    void OnFrame() override { asker->Ask(); }
};

struct InputScene {
    Common::InputLayerManager* manager = nullptr;
    Common::InputLayer* game = nullptr;
    // Sized in full at once because BuildScene hands out the addresses of its elements; growing it
    // later could move them and leave the components with dangling pointers.
    std::vector<HitAsker> askers = std::vector<HitAsker>(PROCESSORS);
};

// Puts a 3D and a 2D collider on one object and ties both to a single element of the layer. The
// camera name must match the object that BuildScene creates.
Common::InputLayer& AddLayer(Engine::Scene& scene, const char* name, bool modal, Engine::Vector3 at) {
    Engine::SceneObject& object = scene.CreateObject(name);
    auto& layer = object.AddComponent<Common::InputLayer>();
    layer.modal = modal;
    auto& box = object.AddComponent<Engine::BoxCollider3D>();
    object.GetTransform().SetPosition(at);
    auto& flat = object.AddComponent<Engine::BoxCollider2D>();
    auto& element = object.AddComponent<Common::InputLayerElement>();
    element.referenceCameraName = "Main Camera";
    element.SetColliders({box});
    element.touchColliders2d = {flat};
    layer.AddElement(element);
    return layer;
}

void BuildScene(Engine::Scene& scene, InputScene& built, bool withProcessors) {
    Engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Engine::Camera>().isMain = true;

    Common::InputLayer& game = AddLayer(scene, "Game", false, {0, 0, 0});
    Common::InputLayer& hud = AddLayer(scene, "Hud", false, {0, 0, 0});
    // Left out of the stack's initial layers, so it starts off the stack; the frame brings it up
    // by this name.
    AddLayer(scene, "Menu", true, {-3, -3, 0});
    Engine::SceneObject& input = scene.CreateObject("Input");
    auto& stack = input.AddComponent<Common::InputLayerStack>();
    stack.initialLayers = {&hud, &game};
    built.manager = &input.AddComponent<Common::InputLayerManager>();
    built.manager->layerStack = &stack;
    built.game = &game;

    Engine::SceneObject& fieldObject = scene.CreateObject("NameField");
    fieldObject.AddComponent<Engine::UiInputField>();
    Engine::SceneObject& button = scene.CreateObject("Button3d");
    button.AddComponent<Engine::BoxCollider3D>();
    button.AddComponent<Common::TouchCollider>();

    // Both runs create the same number of objects under the same names, so the scenes differ here
    // only in the component added.
    for (int i = 0; i < PROCESSORS; ++i) {
        HitAsker& asker = built.askers[static_cast<size_t>(i)];
        asker.manager = built.manager;
        asker.own = &game;
        Engine::SceneObject& object = scene.CreateObject("Processor" + std::to_string(i));
        if (withProcessors) {
            auto& processor = object.AddComponent<Common::InputProcessor>();
            processor.inputLayerNameList = {"Game", "Hud"};
            processor.referenceCameraName = "Main Camera";
            // Binds the member function to this asker's address, so the asker has to stay in place
            // while the processor can still call it.
            processor.SetInputProcess(Common::InputProcessor::Process::Bind<&HitAsker::Ask>(&asker));
        } else {
            object.AddComponent<PlainCaller>().asker = &asker;
        }
    }
}

void RunSteadyFrames(benchmark::State& state, bool withProcessors) {
    // The benchmark library may call this function several times in one process, and the managers
    // are used through static functions. These calls therefore come before the new runtime and
    // scene exist.
    Common::InputLayerManager::OnDomainReload();
    Common::InputFieldManager::OnDomainReload();
    Common::InputProcessorManager::OnDomainReload();
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform);
    InputScene built;
    runtime.RegisterScene("Input", [&](Engine::Scene& scene) { BuildScene(scene, built, withProcessors); });
    runtime.Start("Input");
    if (withProcessors) {
        // The object can be looked up only once Start has built the scene.
        if (auto* field = Engine::FindActiveObject("NameField")->GetComponent<Engine::UiInputField>()) {
            Common::InputFieldManager::RegisterInputField(*field);
        }
    }
    auto frame = [&] {
        if (withProcessors) {
            // The menu goes up and comes down again within the frame: the stack changes, the walk runs.
            Common::InputLayerManager::PushInputLayer("Menu");
            Common::InputLayerManager::PopInputLayer("Menu");
        }
        // Press and release both come before the step, so a single frame has the whole tap to deal
        // with.
        platform.Press({270, 480});
        platform.Release({270, 480});
        runtime.Step();
    };
    // These frames are neither timed nor counted as allocations, but the askers' hits do add up
    // during them.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        frame();
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        frame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Samples the first asker alone. Its count includes the warm-up, so the divisor does too: 1000
    // hits with 900 measured frames give 1000 / (900 + 100) = 1 hit per frame.
    state.counters["hits_per_frame"] =
        static_cast<double>(built.askers.front().taken) / static_cast<double>(frames + WARM_UP_FRAMES);
}

void BM_InputLayersAndProcessorsSteadyFrame(benchmark::State& state) {
    RunSteadyFrames(state, true);
}
BENCHMARK(BM_InputLayersAndProcessorsSteadyFrame);

// Reports the same two counters as the processor run, so the results can be read side by side; a
// differing hit rate would mean the runs did not ask under like conditions.
void BM_InputPlainCallersSteadyFrame(benchmark::State& state) {
    RunSteadyFrames(state, false);
}
BENCHMARK(BM_InputPlainCallersSteadyFrame);

} // namespace
