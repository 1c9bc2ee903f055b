#pragma once

#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"

#include <vector>

namespace Engine {

class Platform;
class SceneObject;

// Step (1) of the frame: the platform's pointer events go to the pointer hooks, then a press to the
// object the pickers find under it and a release to the object that took the press.
class PointerRouter {
public:
    void AddPicker(Runtime::Picker picker, void* context, int priority);
    void RemovePicker(Runtime::Picker picker, void* context);
    void AddPointerHook(Runtime::PointerHook hook, void* context);
    void RemovePointerHook(Runtime::PointerHook hook, void* context);
    SceneObject* PickAt(Vector2 screenPosition) const;

    // False when the platform reported that the player asked to quit.
    bool ProcessEvents(Platform& platform);

private:
    struct PickerEntry {
        Runtime::Picker picker;
        void* context;
        int priority;
    };
    struct PointerHookEntry {
        Runtime::PointerHook hook;
        void* context;
    };

    bool DeliverToHooks(const PointerEvent& event) const;
    void Deliver(SceneObject& target, bool press);

    std::vector<PointerEvent> events;
    std::vector<PickerEntry> pickers;
    std::vector<PointerHookEntry> pointerHooks;
    std::vector<ObjectId> scratch; // the components an event found
    Weak<SceneObject> pressedObject;
};

} // namespace Engine
