#pragma once

#include "Common.Components/Input/InputLayer.h"
#include "CommonCore/Delegate.h"
#include "CommonCore/Option.h"
#include "CommonCore/SimpleList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"

#include <string>
#include <vector>

namespace Common {

class InputProcessorManager;

// Runs its input routine each frame while one of its input layers is active, and its input-removed
// routine each frame while none is. Driven by the InputProcessorManager, which skips every processor
// while a text field has the focus.
class InputProcessor : public Engine::Component {
public:
    using Process = Delegate<void()>;

    // Configuration.
    std::vector<std::string> inputLayerNameList;
    std::string referenceCameraName;

    // One frame of processing.
    void ExecuteUpdate();
    bool CanProcessInput() const { return GetActiveLayer().IsSome(); }
    // The first layer, in inputLayerNameList order, that is active.
    Option<InputLayer*> GetActiveLayer() const;

    // An empty delegate removes the routine.
    void SetInputProcess(Process newInputProcess) { inputProcess = newInputProcess; }
    void SetInputRemovedProcess(Process process) { inputRemovedProcess = process; }

    // Throws CantBeNullException ("ReferenceCamera can't be null") while there is none.
    Engine::Camera& ReferenceCamera() const;

    int32_t LayerCount() const { return inputLayerList.Count(); }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroying() override;

private:
    SimpleList<Engine::Weak<InputLayer>> inputLayerList;
    Engine::Weak<Engine::Camera> referenceCamera;
    Process inputProcess;
    Process inputRemovedProcess;
    Engine::Weak<InputProcessorManager> manager;
};

} // namespace Common
