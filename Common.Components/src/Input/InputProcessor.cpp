/*
 * Runs an input routine on behalf of the shared InputProcessorManager, with which it registers at
 * creation and unregisters at destruction. Layers and camera are resolved by name on the first
 * frame, and are held weakly. Each ExecuteUpdate asks CanProcessInput and then runs either the
 * input routine or the one for removed input.
 */
#include "Common.Components/Input/InputProcessor.h"

#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/Input/CameraLookup.h"
#include "Common.Components/Input/InputProcessorManager.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/InvalidOperationError.h"
#include "Engine/Core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace Common {

namespace {

// The demangler allocates its result with malloc, hence the free deleter. For instance,
// St13runtime_error becomes std::runtime_error; if demangling fails, the raw name is used.
std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace

void InputProcessor::OnCreated() {
    Assertion::NotEmpty(referenceCameraName, this);
    InputProcessorManager& found = InputProcessorManager::Instance();
    manager = Engine::Weak<InputProcessorManager>(found);
    found.Add(*this);
}

void InputProcessor::OnFirstFrame() {
    for (const std::string& name : inputLayerNameList) {
        // A name that yields no layer is skipped, and the rest keep their order, which
        // GetActiveLayer depends on.
        if (InputLayer* layer = ComponentExtensions::GetRequiredComponent<InputLayer>(name)) {
            inputLayerList.Add(Engine::Weak<InputLayer>(*layer));
        }
    }
    if (referenceCameraName.empty()) {
        throw InvalidOperationError("InputProcessor has no referenceCameraName to find its camera by");
    }
    referenceCamera = Engine::Weak<Engine::Camera>(FindCameraByObjectName(referenceCameraName));
}

void InputProcessor::OnDestroying() {
    // Uses the kept handle because Instance() would create a new manager if the old one were
    // already gone.
    if (InputProcessorManager* current = manager.Get()) {
        current->Remove(*this);
    }
}

// Picks the first active layer in the order of the name list, not by position on the layer stack.
Option<InputLayer*> InputProcessor::GetActiveLayer() const {
    for (int32_t i = 0; i < inputLayerList.Count(); ++i) {
        InputLayer* layer = inputLayerList[i].Get();
        if (layer && layer->IsActive()) {
            return Option<InputLayer*>::Some(layer);
        }
    }
    return Option<InputLayer*>::NONE;
}

Engine::Camera& InputProcessor::ReferenceCamera() const {
    Engine::Camera* camera = referenceCamera.Get();
    if (!camera) {
        throw CantBeNullException("ReferenceCamera");
    }
    return *camera;
}

void InputProcessor::ExecuteUpdate() {
    if (!CanProcessInput()) {
        // Runs on each update while input is refused, not just once when it is lost.
        if (inputRemovedProcess) {
            inputRemovedProcess();
        }
        return;
    }
    if (!inputProcess) {
        return;
    }
    try {
        inputProcess();
    } catch (const std::exception& error) {
        // A faulty routine is reported and runs again next frame; the other processors go on.
        // C++ keeps no stack trace; the error's type is the nearest thing to one.
        Engine::Log::Error(error.what());
        // typeid on a reference to a polymorphic type gives the type actually thrown, not
        // std::exception.
        Engine::Log::Error("at " + ReadableTypeName(typeid(error)));
    } catch (...) {
        // Catches thrown values not derived from std::exception, which carry no message to read.
        Engine::Log::Error("Unknown error");
        Engine::Log::Error("at an unknown place");
    }
}

} // namespace Common
