/*
 * Takes the platform's pointer events one at a time: each updates Input, is offered to the hooks,
 * and may then reach a scene object. A press goes to the first object a picker returns, and
 * pressedObject remembers it so that the matching release goes to the same one. Deliver passes the
 * event to that object's live, enabled components through Guarded.
 */
#include "Core/PointerRouter.h"

#include "Core/EscapedErrors.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Platform.h"

#include <algorithm>

namespace Engine {

void PointerRouter::AddPicker(Runtime::Picker picker, void* context, int priority) {
    if (std::any_of(pickers.begin(), pickers.end(),
                    [&](const PickerEntry& e) { return e.picker == picker && e.context == context; })) {
        return;
    }
    // Inserting before the first larger priority keeps lower numbers first and equal ones in the
    // order they were added. Adding a pair already present changes nothing, even with another
    // priority.
    auto at = std::find_if(pickers.begin(), pickers.end(),
                           [&](const PickerEntry& e) { return e.priority > priority; });
    pickers.insert(at, {picker, context, priority});
}

void PointerRouter::RemovePicker(Runtime::Picker picker, void* context) {
    std::erase_if(pickers, [&](const PickerEntry& e) { return e.picker == picker && e.context == context; });
}

void PointerRouter::AddPointerHook(Runtime::PointerHook hook, void* context) {
    if (std::none_of(pointerHooks.begin(), pointerHooks.end(),
                     [&](const PointerHookEntry& e) { return e.hook == hook && e.context == context; })) {
        pointerHooks.push_back({hook, context});
    }
}

void PointerRouter::RemovePointerHook(Runtime::PointerHook hook, void* context) {
    std::erase_if(pointerHooks,
                  [&](const PointerHookEntry& e) { return e.hook == hook && e.context == context; });
}

bool PointerRouter::DeliverToHooks(const PointerEvent& event) const {
    for (const PointerHookEntry& entry : pointerHooks) {
        // The first hook to return true ends the round, so hooks added later do not see that
        // event.
        if (entry.hook(entry.context, event)) {
            return true;
        }
    }
    return false;
}

SceneObject* PointerRouter::PickAt(Vector2 screenPosition) const {
    for (const PickerEntry& entry : pickers) {
        if (SceneObject* target = entry.picker(entry.context, screenPosition)) {
            return target;
        }
    }
    return nullptr;
}

bool PointerRouter::ProcessEvents(Platform& platform) {
    events.clear();
    // Events delivered along with a quit request are still processed before false is returned.
    const bool goOn = platform.PollEvents(events);
    for (const PointerEvent& event : events) {
        // Applied first so that hooks and components already read the new pointer state, even for
        // an event a hook then uses.
        Input::Apply(event);
        // A hook (the immediate-mode GUI, which draws over everything) sees the press first; a press it
        // uses reaches nothing beneath.
        const bool usedByHook = DeliverToHooks(event);
        if (event.kind == PointerEvent::Kind::Press) {
            if (usedByHook) {
                pressedObject.Reset();
                continue;
            }
            SceneObject* target = PickAt(event.screenPosition);
            pressedObject = Weak<SceneObject>(target);
            if (target) {
                Deliver(*target, true);
            }
        } else if (event.kind == PointerEvent::Kind::Release) {
            // The position is not picked again: an object pressed and then dragged away from still
            // gets its release, even if a hook used it. One destroyed in between gets nothing.
            SceneObject* target = pressedObject.Get();
            pressedObject.Reset();
            if (target) {
                Deliver(*target, false);
            }
        }
    }
    return goOn;
}

void PointerRouter::Deliver(SceneObject& target, bool press) {
    // The components the event found, by id: one destroyed by an earlier one's step leaves the list,
    // and a walk by index would then pass over the one after it.
    const size_t begin = scratch.size();
    for (const auto& owned : target.components) {
        scratch.push_back(owned->Id());
    }
    const size_t end = scratch.size();
    for (size_t i = begin; i < end; ++i) {
        auto* found = static_cast<Component*>(Object::Find(scratch[i]));
        // Checked just before each call, because an earlier component's step may have destroyed or
        // disabled this one.
        if (!found || !found->created || found->destroying || !found->IsActiveAndEnabled()) {
            continue;
        }
        Component& c = *found;
        Guarded(c, press ? "OnPointerPressed" : "OnPointerReleased", [&] {
            if (press) {
                c.OnPointerPressed();
            } else {
                c.OnPointerReleased();
            }
        });
    }
    // Drops only this call's ids, so a delivery nested inside a step leaves the outer range whole.
    scratch.resize(begin);
}

} // namespace Engine
