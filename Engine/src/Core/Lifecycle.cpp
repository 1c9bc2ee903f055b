/*
 * Drives components through creation, enabling, frame steps and destruction, running their own
 * code through Guarded so that an exception ends only that step. Any step may create or destroy
 * objects, so the walks use indices, ids or weak handles and check again after each step. Attached
 * gives a component its slot in frameOrder; destruction empties the slot, and CompactFrameOrder
 * closes the gaps later. The created, enableStepRun, firstFrameDone and destroying flags keep a
 * step from running twice or out of turn.
 */
#include "Core/Lifecycle.h"

#include "Core/EscapedErrors.h"
#include "Core/RoutineRunner.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {

// Only the outermost build runs the deferred steps: with two builds open, the first call lowers
// the depth to 1 and returns.
void Lifecycle::EndConstruction() {
    --constructionDepth;
    if (constructionDepth > 0) {
        return;
    }
    // Creation steps may build more objects; those are appended and handled in the same walk.
    for (size_t i = 0; i < deferredCreation.size(); ++i) {
        Component* c = deferredCreation[i].Get();
        // A creation step that opens and closes its own build re-enters this function, which walks
        // the list from the start and clears it. The created check prevents a second run, and
        // rereading size() ends the outer loop. Components of inactive objects are dropped here;
        // ApplyActivity creates them on activation.
        if (c && !c->created && !c->destroying && c->owner->ActiveInHierarchy()) {
            RunCreation(*c);
        }
    }
    deferredCreation.clear();
}

void Lifecycle::CreateOrDefer(Component& component) {
    if (constructionDepth > 0) {
        deferredCreation.push_back(Weak<Component>(component));
    } else {
        RunCreation(component);
    }
}

void Lifecycle::Attached(Component& component) {
    // Taken before the push, so it equals the slot the component is about to get.
    component.frameIndex = frameOrder.size();
    frameOrder.push_back(&component);
    if (component.owner->ActiveInHierarchy()) {
        CreateOrDefer(component); // else created when its object first becomes active
    }
}

void Lifecycle::RunCreation(Component& component) {
    // Set before OnCreated runs, so that an activity change made inside that step cannot start
    // creation again.
    component.created = true;
    firstFramePending.push_back(Weak<Component>(component));
    ObjectId id = component.Id();
    Guarded(component, "OnCreated", [&] { component.OnCreated(); });
    // OnCreated may have destroyed the component, so the id is tested before any member is read.
    if (Object::IsAlive(id) && component.enabled && !component.destroying &&
        component.owner->ActiveInHierarchy()) {
        RunEnable(component);
    }
}

void Lifecycle::RunEnable(Component& component) {
    if (component.enableStepRun) {
        return;
    }
    // Set before the step, so a nested call returns at once. RunDisable clears it the same way,
    // which keeps OnEnabled and OnDisabled strictly alternating.
    component.enableStepRun = true;
    Guarded(component, "OnEnabled", [&] { component.OnEnabled(); });
}

void Lifecycle::RunDisable(Component& component) {
    if (!component.enableStepRun) {
        return;
    }
    component.enableStepRun = false;
    Guarded(component, "OnDisabled", [&] { component.OnDisabled(); });
}

// Appends ids level by level: a root with children A and B, where A has child A1, gives root, A,
// B, A1. Parents thus precede their descendants, and Destroy relies on this when it frees in
// reverse. With activeOnly, a child that is switched off is skipped together with everything below
// it.
void Lifecycle::CollectSubtree(SceneObject& root, bool activeOnly) {
    // Pre-order walk into the shared scratch stack; the caller pops what it pushed.
    size_t begin = scratch.size();
    scratch.push_back(root.Id());
    for (size_t i = begin; i < scratch.size(); ++i) {
        auto* object = static_cast<SceneObject*>(Object::Find(scratch[i]));
        Transform& t = object->GetTransform();
        for (size_t c = 0; c < t.ChildCount(); ++c) {
            SceneObject& child = t.GetChild(c).Owner();
            if (!activeOnly || child.ActiveSelf()) {
                scratch.push_back(child.Id());
            }
        }
    }
}

void Lifecycle::ActivityChanged(SceneObject& root, bool nowActive) {
    size_t begin = scratch.size();
    CollectSubtree(root, true);
    // Nested walks push beyond end and shrink back to it, so this range stays intact while steps
    // run.
    size_t end = scratch.size();
    for (size_t i = begin; i < end; ++i) {
        auto* object = static_cast<SceneObject*>(Object::Find(scratch[i]));
        if (object && object->ActiveInHierarchy() == nowActive) {
            ApplyActivity(*object, nowActive); // else gone, or changed again by an earlier step
        }
    }
    scratch.resize(begin);
}

void Lifecycle::ApplyActivity(SceneObject& object, bool nowActive) {
    const ObjectId objectId = object.Id();
    // Index walk: a step may add components to its own object.
    for (size_t c = 0; c < object.components.size(); ++c) {
        Component& component = *object.components[c];
        ObjectId componentId = component.Id();
        if (component.destroying) {
            continue;
        }
        if (!nowActive) {
            RunDisable(component);
            routines->StopAllOf(component);
        } else if (!component.created) {
            CreateOrDefer(component);
        } else if (component.enabled) {
            RunEnable(component);
        }
        // A step may have destroyed the whole object, and its component list with it.
        if (!Object::IsAlive(objectId)) {
            return;
        }
        // A component that removed itself leaves the next one at its index.
        if (!Object::IsAlive(componentId)) {
            // At c = 0 the unsigned decrement wraps around and the loop's ++c brings it back to 0.
            --c;
        }
    }
}

void Lifecycle::Destroy(SceneObject& object) {
    if (!Object::IsAlive(object.Id())) {
        return;
    }
    size_t begin = scratch.size();
    CollectSubtree(object, false);
    size_t end = scratch.size();
    auto each = [&](auto step) {
        for (size_t i = begin; i < end; ++i) {
            if (auto* o = static_cast<SceneObject*>(Object::Find(scratch[i]))) {
                step(*o);
            }
        }
    };
    // Disable steps, then destruction steps, over the whole subtree, parents before children.
    each([](SceneObject& o) {
        // Marked across the subtree before any step runs, so that Destroy on one of these
        // components returns at once and the frame steps pass them over.
        for (auto& c : o.components) {
            c->destroying = true;
        }
    });
    each([this](SceneObject& o) {
        for (size_t c = 0; c < o.components.size(); ++c) {
            RunDisable(*o.components[c]);
        }
    });
    each([this](SceneObject& o) {
        for (size_t c = 0; c < o.components.size(); ++c) {
            Component& component = *o.components[c];
            routines->StopAllOf(component);
            // A component whose object was never active had no OnCreated, so it gets no
            // OnDestroying either.
            if (component.created) {
                Guarded(component, "OnDestroying", [&] { component.OnDestroying(); });
            }
        }
    });
    // Free children before parents so that no transform points at a freed parent.
    for (size_t i = end; i-- > begin;) {
        if (auto* o = static_cast<SceneObject*>(Object::Find(scratch[i]))) {
            FreeObject(*o);
        }
    }
    scratch.resize(begin);
}

void Lifecycle::FreeObject(SceneObject& o) {
    for (auto& c : o.components) {
        FreeComponent(*c);
    }
    o.GetTransform().DetachFromParent();
    for (size_t ch = 0; ch < o.GetTransform().ChildCount(); ++ch) {
        Transform& child = o.GetTransform().GetChild(ch);
        // A child still listed here can be one that a destruction step attached after the subtree
        // was collected; it lives on as a root. Only its own link is cleared, so this assignment
        // leaves the list being indexed alone.
        child.parent = nullptr;
        child.Owner().RefreshActivity();
    }
    Scene* scene = o.scene;
    auto it = std::find_if(scene->objects.begin(), scene->objects.end(),
                           [&](const auto& owned) { return owned.get() == &o; });
    if (it != scene->objects.end()) {
        // Gives up the scene's ownership of the object, so o must not be used afterwards.
        scene->objects.erase(it);
    }
}

void Lifecycle::FreeComponent(Component& component) {
    // Leaves a hole in the creation order, filled at the end of the frame.
    if (component.frameIndex < frameOrder.size() && frameOrder[component.frameIndex] == &component) {
        // Erasing the slot instead would shift later components under the index of a running
        // RunFrameSteps.
        frameOrder[component.frameIndex] = nullptr;
        ++holesInFrameOrder;
    }
}

void Lifecycle::Destroy(Component& component) {
    if (component.destroying || !Object::IsAlive(component.Id())) {
        return;
    }
    component.destroying = true;
    ObjectId id = component.Id();
    RunDisable(component);
    routines->StopAllOf(component);
    if (component.created) {
        Guarded(component, "OnDestroying", [&] { component.OnDestroying(); });
    }
    // OnDestroying may have destroyed the owner, which frees this component as well.
    if (!Object::IsAlive(id)) {
        return;
    }
    FreeComponent(component);
    auto& list = component.owner->components;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void Lifecycle::DestroyAtEndOfFrame(SceneObject& object) {
    object.destroyPending = true;
    // Queued by id, so an object queued twice, or destroyed earlier, is simply not found when its
    // turn comes.
    destroyAtEndOfFrame.push_back(object.Id());
}

void Lifecycle::DestroyAtEndOfFrame(Component& component) {
    destroyAtEndOfFrame.push_back(component.Id());
}

void Lifecycle::RunFirstFrameSteps() {
    size_t count = firstFramePending.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Weak<Component> handle = firstFramePending[i];
        Component* c = handle.Get();
        if (!c || c->firstFrameDone || c->destroying) {
            continue;
        }
        if (!c->IsActiveAndEnabled()) {
            firstFramePending[kept++] = handle; // runs when it is first active and enabled
            continue;
        }
        c->firstFrameDone = true;
        Guarded(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
    }
    // Components created during these steps were appended after count; keep them for next frame.
    size_t added = firstFramePending.size() - count;
    for (size_t i = 0; i < added; ++i) {
        // With 3 entries at the start, 1 kept and 2 added, entries 3 and 4 move to 1 and 2 and the
        // list shrinks to 3.
        firstFramePending[kept + i] = firstFramePending[count + i];
    }
    firstFramePending.resize(kept + added);
}

void Lifecycle::RunFrameSteps() {
    // Components attached during the walk lie beyond count and wait. The firstFrameDone check also
    // makes sure OnFirstFrame comes before the first OnFrame.
    size_t count = frameOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameOrder[i];
        if (!c || !c->firstFrameDone || c->destroying || !c->IsActiveAndEnabled()) {
            continue;
        }
        Guarded(*c, "OnFrame", [&] { c->OnFrame(); });
    }
}

void Lifecycle::DestroyQueued() {
    // The size is reread, so whatever a destruction step queues is destroyed in this same pass.
    for (size_t i = 0; i < destroyAtEndOfFrame.size(); ++i) {
        Object* o = Object::Find(destroyAtEndOfFrame[i]);
        if (auto* object = dynamic_cast<SceneObject*>(o)) {
            Destroy(*object);
        } else if (auto* component = dynamic_cast<Component*>(o)) {
            Destroy(*component);
        }
    }
    destroyAtEndOfFrame.clear();
}

void Lifecycle::CompactFrameOrder() {
    if (holesInFrameOrder == 0) {
        return;
    }
    size_t kept = 0;
    for (Component* c : frameOrder) {
        if (c) {
            c->frameIndex = kept;
            // For A, null, B, the last moves to slot 1 and its frameIndex becomes 1. This must not
            // run during RunFrameSteps, whose index would then skip components.
            frameOrder[kept++] = c;
        }
    }
    frameOrder.resize(kept);
    holesInFrameOrder = 0;
}

} // namespace Engine
