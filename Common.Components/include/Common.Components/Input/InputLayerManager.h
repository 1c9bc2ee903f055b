#pragma once

#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputLayerStack.h"
#include "CommonCore/Registrations.h"
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

#include <map>
#include <string>
#include <string_view>

namespace Common {

// Lets any code push, pop, activate and deactivate input layers by the name of their scene object,
// through four signals that carry the name under "InputLayerName", and answers whether a screen
// position is taken by a layer above a given one.
class InputLayerManager : public Engine::Component {
public:
    static inline Signal::Signal PUSH_INPUT_LAYER{"PushInputLayer"};
    static inline Signal::Signal POP_INPUT_LAYER{"PopInputLayer"};
    static inline Signal::Signal ACTIVATE_INPUT_LAYER{"ActivateInputLayer"};
    static inline Signal::Signal DEACTIVATE_INPUT_LAYER{"DeactivateInputLayer"};
    static constexpr std::string_view INPUT_LAYER_NAME = "InputLayerName";

    static inline StaticFieldsInvoker CLEAR_LISTENERS{"ClearListeners", PUSH_INPUT_LAYER, POP_INPUT_LAYER,
                                                      ACTIVATE_INPUT_LAYER, DEACTIVATE_INPUT_LAYER};

    // Start-up operation, registered as an engine start-up hook: runs before the first scene loads.
    static void OnDomainReload();

    // Senders: the parameter, then the dispatch. Activate and deactivate have none; a sender dispatches
    // those with the same parameter itself.
    static void PushInputLayer(std::string_view inputLayerName);
    static void PopInputLayer(std::string_view inputLayerName);

    // Configuration.
    Engine::Weak<InputLayerStack> layerStack;

    bool RespondsToTouchPosition(Engine::Vector3 touchPos, const InputLayer* requesterLayer) const;

    // Signal handlers.
    void PushInputLayer(const Signal::ISignalParameters* parameters);
    void PopInputLayer(const Signal::ISignalParameters* parameters);
    void ActivateInputLayer(const Signal::ISignalParameters* parameters);
    void DeactivateInputLayer(const Signal::ISignalParameters* parameters);

    // The layer kept under the name, else the InputLayer of the active scene object of that name (then
    // kept). A missing object is reported with its name, a missing layer with "AssertionError".
    InputLayer* ResolveInputLayer(const std::string& name);

protected:
    void OnCreated() override;
    void OnDestroying() override;

private:
    using LayerAction = void (*)(InputLayerManager& manager, InputLayer& layer);

    // Reads the name parameter and applies the action to the layer it names; nothing when the
    // parameter is not a string or names no layer.
    void WithNamedLayer(const Signal::ISignalParameters* parameters, LayerAction action);

    static void PushLayer(InputLayerManager& manager, InputLayer& layer);
    static void PopLayer(InputLayerManager& manager, InputLayer& layer);
    static void ActivateLayer(InputLayerManager& manager, InputLayer& layer);
    static void DeactivateLayer(InputLayerManager& manager, InputLayer& layer);

    std::map<std::string, Engine::Weak<InputLayer>, std::less<>> foundLayers;
    LayerAction pushLayerMatcher = nullptr;
    LayerAction popLayerMatcher = nullptr;
    LayerAction activateMatcher = nullptr;
    LayerAction deactivateMatcher = nullptr;
    Registrations registrations;
};

} // namespace Common
