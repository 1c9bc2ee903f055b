/*
 * Lets input layers be pushed, popped, activated and deactivated by object name. A request travels
 * as a signal carrying the name; the manager, listening from OnCreated until OnDestroying,
 * resolves the name to an InputLayer and runs the matching action on it. Push and pop change the
 * layer stack, while activate and deactivate act on the layer alone. Resolved layers are cached by
 * name as weak handles.
 */
#include "Common.Components/Input/InputLayerManager.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Runtime.h"

#include <string>

namespace Common {

namespace {

// Registered as the program starts, so that the channels are empty before the first scene loads.
[[maybe_unused]] const bool startupHookAdded =
    (Engine::Runtime::AddStartupHook(&InputLayerManager::OnDomainReload), true);

using Handler = void (InputLayerManager::*)(const Signal::ISignalParameters*);
// The push and pop names are overloaded: one form takes a layer name and sends, the other takes
// signal parameters and handles. The declared pointer type selects the handling form for Bind.
constexpr Handler PUSH_HANDLER = &InputLayerManager::PushInputLayer;
constexpr Handler POP_HANDLER = &InputLayerManager::PopInputLayer;

void SendNamed(Signal::Signal& signal, std::string_view inputLayerName) {
    signal.ClearParameters();
    // Stored as std::string because WithNamedLayer asks for exactly that type; it also frees the
    // parameter from the lifetime of the caller's text.
    signal.AddParameter(InputLayerManager::INPUT_LAYER_NAME, std::string(inputLayerName));
    signal.Dispatch();
}

} // namespace

void InputLayerManager::OnDomainReload() {
    CLEAR_LISTENERS.Execute();
}

void InputLayerManager::PushInputLayer(std::string_view inputLayerName) {
    SendNamed(PUSH_INPUT_LAYER, inputLayerName);
}

void InputLayerManager::PopInputLayer(std::string_view inputLayerName) {
    SendNamed(POP_INPUT_LAYER, inputLayerName);
}

void InputLayerManager::OnCreated() {
    Assertion::NotNull(layerStack, this);
    // The actions are set before the listeners are added, since WithNamedLayer drops a request
    // whose action is still null.
    pushLayerMatcher = &PushLayer;
    popLayerMatcher = &PopLayer;
    activateMatcher = &ActivateLayer;
    deactivateMatcher = &DeactivateLayer;
    using Listener = Signal::Signal::SignalListener;
    registrations.Add(PUSH_INPUT_LAYER, Listener::Bind<PUSH_HANDLER>(this));
    registrations.Add(POP_INPUT_LAYER, Listener::Bind<POP_HANDLER>(this));
    registrations.Add(ACTIVATE_INPUT_LAYER, Listener::Bind<&InputLayerManager::ActivateInputLayer>(this));
    registrations.Add(DEACTIVATE_INPUT_LAYER, Listener::Bind<&InputLayerManager::DeactivateInputLayer>(this));
}

void InputLayerManager::OnDestroying() {
    // The listeners are bound to this object, so they have to go before it does.
    registrations.UndoAll();
}

bool InputLayerManager::RespondsToTouchPosition(Engine::Vector3 touchPos,
                                                const InputLayer* requesterLayer) const {
    const InputLayerStack* stack = layerStack.Get();
    // With no live stack, nothing claims the touch and the answer is false.
    return stack && stack->RespondsToTouchPosition(touchPos, requesterLayer);
}

void InputLayerManager::PushInputLayer(const Signal::ISignalParameters* parameters) {
    WithNamedLayer(parameters, pushLayerMatcher);
}
void InputLayerManager::PopInputLayer(const Signal::ISignalParameters* parameters) {
    WithNamedLayer(parameters, popLayerMatcher);
}
void InputLayerManager::ActivateInputLayer(const Signal::ISignalParameters* parameters) {
    WithNamedLayer(parameters, activateMatcher);
}
void InputLayerManager::DeactivateInputLayer(const Signal::ISignalParameters* parameters) {
    WithNamedLayer(parameters, deactivateMatcher);
}

void InputLayerManager::WithNamedLayer(const Signal::ISignalParameters* parameters, LayerAction action) {
    if (!parameters || !action) {
        return; // dispatched without parameters: there is no name to act on
    }
    parameters->GetParameter<std::string>(INPUT_LAYER_NAME).Match([&](const std::string& name) {
        if (InputLayer* layer = ResolveInputLayer(name)) {
            action(*this, *layer);
        }
    });
}

// Returns the cached layer while it lives, without searching the scene, so a second object of the
// same name is not considered until the first layer is gone. A failed lookup returns null and is
// not cached, so the next request searches again.
InputLayer* InputLayerManager::ResolveInputLayer(const std::string& name) {
    if (auto found = foundLayers.find(name); found != foundLayers.end()) {
        if (InputLayer* kept = found->second.Get()) {
            return kept;
        }
        foundLayers.erase(found); // destroyed since: look it up again
    }
    Engine::SceneObject* object = Engine::FindActiveObject(name);
    if (!Assertion::NotNull(object, name, this)) {
        return nullptr;
    }
    InputLayer* layer = object->GetComponent<InputLayer>();
    if (!Assertion::NotNull(layer, this)) {
        return nullptr;
    }
    // emplace leaves an existing key untouched, so this depends on the dead entry having been
    // erased above.
    foundLayers.emplace(name, Engine::Weak<InputLayer>(*layer));
    return layer;
}

void InputLayerManager::PushLayer(InputLayerManager& manager, InputLayer& layer) {
    if (InputLayerStack* stack = manager.layerStack.Get()) {
        stack->Push(layer);
    }
}

// Removes the named layer even when it is not on top: with A, B, C from bottom to top, popping B
// leaves A, C. A layer that is not on the stack leaves it unchanged.
void InputLayerManager::PopLayer(InputLayerManager& manager, InputLayer& layer) {
    InputLayerStack* stack = manager.layerStack.Get();
    if (!stack) {
        return;
    }
    Assertion::IsTrue(!stack->IsEmpty(), &manager);
    stack->RemoveFromTop(layer);
}

// Goes past the stack, so for a stacked layer the result lasts only until the next push, pop or
// removal recomputes which layers are active.
void InputLayerManager::ActivateLayer(InputLayerManager&, InputLayer& layer) {
    layer.Activate();
}

void InputLayerManager::DeactivateLayer(InputLayerManager&, InputLayer& layer) {
    layer.Deactivate();
}

} // namespace Common
