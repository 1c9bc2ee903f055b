#pragma once

#include "Common.Components/Input/InputFieldManager.h"
#include "Common.Components/Input/InputProcessor.h"
#include "Common.Components/UpdateManager.h"
#include "Engine/Core/Object.h"

namespace Common {

// Drives every registered input processor once per frame, in order of registration, skipping those
// whose scene object is inactive, and all of them while a text input field has the focus. One lives
// from its first request to the end of the run, across scene loads.
class InputProcessorManager : public UpdateManager<InputProcessor> {
public:
    // The one manager: made on request, on a scene object "InputProcessorManager" that survives scene
    // loads, with its InputFieldManager added first.
    static InputProcessorManager& Instance();

    // Start-up operation, registered as an engine start-up hook: forgets the one manager.
    static void OnDomainReload() { INSTANCE.Reset(); }

    static inline Engine::Weak<InputProcessorManager> INSTANCE;

protected:
    void OnCreated() override;

private:
    void UpdateProcessor(InputProcessor& processor);

    Engine::Weak<InputFieldManager> inputFieldManager;
};

} // namespace Common
