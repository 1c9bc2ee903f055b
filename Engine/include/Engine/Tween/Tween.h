#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Ease.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class SceneObject;

// Names a running tween so that it can be asked about or cancelled; 0 names none.
using TweenId = uint64_t;

// What a tween runs when it completes: an operation of a component. Skipped when the component has
// gone by then, so a completion never reaches a destroyed object.
struct TweenCompletion {
    Weak<Component> target;
    void (*operation)(Component& target) = nullptr;

    // TweenCompletion::Bind<&Voter::OnPopGrown>(voter)
    template <auto Method, typename T> static TweenCompletion Bind(T& component) {
        return {Weak<Component>(static_cast<Component&>(component)),
                [](Component& c) { (static_cast<T&>(c).*Method)(); }};
    }
};

// Timed changes of a scene object's placement. A tween advances by the frame time in every frame
// after the one in which it was started, so a tween started mid-frame loses none of its time and
// gains none; when its time is up it sets the exact target and then runs its completion. Tweens of a
// destroyed object end silently. Advancing allocates nothing once the tween list has grown.
class Tween {
public:
    // Springs to rest without overshoot: a fast start that settles.
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

    // Scales the object's local scale from what it is now to scale over duration seconds (0 or less:
    // at the next frame).
    static TweenId ScaleTo(SceneObject& target, Vector3 scale, float duration, Ease ease = DEFAULT_EASE,
                           TweenCompletion onComplete = {});

    static bool IsRunning(TweenId id);
    // Stops the tween where it is, without its completion.
    static void Cancel(TweenId id);
    // Cancels every tween of the object; returns how many there were.
    static size_t CancelAll(const SceneObject& target);
    static size_t RunningCount();
};

} // namespace Engine
