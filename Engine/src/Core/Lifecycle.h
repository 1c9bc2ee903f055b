#pragma once

#include "Engine/Core/Object.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Component;
class RoutineRunner;
class SceneObject;

// The steps of components from creation to destruction, and the frame's steps (2), (3) and the
// destructions of (5) in creation order.
class Lifecycle {
public:
    explicit Lifecycle(RoutineRunner& routineRunner) : routines(&routineRunner) {}

    // While objects are built (a scene's or a template's builder), creation steps wait until the
    // outermost build ends, so that a builder's references are all set when they run.
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();

    void Attached(Component& component);
    void RunEnable(Component& component);
    void RunDisable(Component& component);
    void ActivityChanged(SceneObject& root, bool nowActive);

    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyAtEndOfFrame(SceneObject& object);
    void DestroyAtEndOfFrame(Component& component);

    void RunFirstFrameSteps();
    void RunFrameSteps();
    // Step (5), first part: what was destroyed at end of frame goes.
    void DestroyQueued();
    // Closes the holes that destroyed components left in the creation order.
    void CompactFrameOrder();

private:
    void RunCreation(Component& component);
    void CreateOrDefer(Component& component);
    void FreeComponent(Component& component);
    void CollectSubtree(SceneObject& root, bool activeOnly);
    void ApplyActivity(SceneObject& object, bool nowActive);
    void FreeObject(SceneObject& object);

    RoutineRunner* routines;
    int constructionDepth = 0;
    // Creation order, the one list of raw pointers kept across frames: each component knows its place
    // (frameIndex) and FreeComponent empties it before the component goes, so no entry outlives its
    // component; ids would cost a lookup per component per frame.
    std::vector<Component*> frameOrder; // nullptr where a component has gone
    size_t holesInFrameOrder = 0;
    std::vector<Weak<Component>> firstFramePending;
    std::vector<Weak<Component>> deferredCreation;
    std::vector<ObjectId> destroyAtEndOfFrame;
    std::vector<ObjectId> scratch; // subtree walks; used as a stack so that nested walks can share it
};

} // namespace Engine
