/*
 * Animates the local scale of scene objects over time. ScaleTo appends an entry to a runner
 * component, whose OnFrame advances the entries, writes the scales and calls the completions.
 * Cancelling and finishing only clear an entry's alive flag; the sweep at the end of OnFrame
 * removes it, so indices hold while the list is walked. The runner is reached through a weak
 * handle in the runtime's state.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <vector>

namespace Engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at the midpoint, so the curve has no jump; at t = 0.75 the result
        // is 1 - 2 * 0.0625 = 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        }
        float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    }
    return t;
}

namespace {

constexpr float TIME_TOLERANCE = 1e-5f;

// Holds and advances the running tweens. Lives on a scene object of its own, made on first use and
// kept across scene loads, so tweens need no hook in the frame loop.
class TweenRunner : public Component {
public:
    struct Entry {
        TweenId id = 0;
        Weak<SceneObject> target;
        Vector3 from;
        Vector3 to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::Linear;
        TweenCompletion onComplete;
        // Frame of the ScaleTo call. OnFrame passes the entry over until a later frame, so the
        // time before the call is not counted.
        int64_t startFrame = 0;
        bool alive = true;
    };

    std::vector<Entry> entries;

protected:
    void OnFrame() override {
        const int64_t frame = Time::FrameCount();
        const float dt = Time::DeltaTime();
        // Completions may start tweens, which land past count and first move next frame.
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries[i].alive || entries[i].startFrame >= frame) {
                continue;
            }
            SceneObject* object = entries[i].target.Get();
            if (!object) {
                entries[i].alive = false;
                continue;
            }
            entries[i].elapsed += dt;
            // A hair of float error must not cost a whole extra frame.
            const bool done = entries[i].elapsed + TIME_TOLERANCE >= entries[i].duration;
            // When not done, elapsed is below duration, so the divisor is above zero; a zero
            // duration finishes on its first step. With 0.25 of 0.5 seconds elapsed, the easing
            // gets 0.5.
            const float share =
                done ? 1.0f : EaseValue(entries[i].ease, entries[i].elapsed / entries[i].duration);
            // The last step writes the end scale itself, so no rounding from easing or Lerp
            // remains.
            object->GetTransform().SetLocalScale(done ? entries[i].to
                                                      : Vector3::Lerp(entries[i].from, entries[i].to, share));
            if (done) {
                // Cleared before the completion runs, so that IsRunning already answers false
                // inside it and CancelAll does not count this tween.
                entries[i].alive = false;
                // A copy: the completion may start a tween and move the list's storage.
                TweenCompletion completion = entries[i].onComplete;
                // If the completion's target is gone, the operation is skipped.
                if (Component* c = completion.target.Get(); c && completion.operation) {
                    completion.operation(*c);
                }
            }
        }
        std::erase_if(entries, [](const Entry& e) { return !e.alive; });
    }
};

struct TweenState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Tweens;
    Weak<TweenRunner> runner;
    TweenId nextId = 1;
};

// Looks without creating, so that asking about or cancelling tweens makes neither the state nor
// the runner's object.
TweenRunner* FindRunner() {
    TweenState* state = Runtime::StateIfMade<TweenState>();
    return state ? state->runner.Get() : nullptr;
}

TweenRunner* Runner() {
    if (!Runtime::HasCurrent()) {
        return nullptr;
    }
    TweenState& state = Runtime::StateOf<TweenState>();
    // The handle is weak: if the runner has been destroyed, a new one is made below, with an empty
    // list.
    if (TweenRunner* existing = state.runner.Get()) {
        return existing;
    }
    SceneObject& object = CreateObject("Tweens");
    object.SetSurvivesSceneLoads(true);
    TweenRunner& made = object.AddComponent<TweenRunner>();
    state.runner = Weak<TweenRunner>(made);
    return &made;
}

} // namespace

TweenId Tween::ScaleTo(SceneObject& target, Vector3 scale, float duration, Ease ease,
                       TweenCompletion onComplete) {
    TweenRunner* tweens = Runner();
    if (!tweens) {
        // With no runtime there are no frames to animate over, so the end scale is set at once.
        // The id 0 reads as not running.
        target.GetTransform().SetLocalScale(scale);
        return 0;
    }
    TweenRunner::Entry entry;
    // Ids start at 1, which keeps 0 free to mean no tween.
    entry.id = Runtime::StateOf<TweenState>().nextId++;
    entry.target = Weak<SceneObject>(target);
    // The start is the scale at the time of the call. An earlier tween on the same target is not
    // stopped; when both move in a frame, the later entry writes last.
    entry.from = target.GetTransform().LocalScale();
    entry.to = scale;
    entry.duration = std::max(duration, 0.0f);
    entry.ease = ease;
    entry.onComplete = onComplete;
    entry.startFrame = Time::FrameCount();
    tweens->entries.push_back(entry);
    return entry.id;
}

bool Tween::IsRunning(TweenId id) {
    TweenRunner* tweens = FindRunner();
    if (!tweens || id == 0) {
        return false;
    }
    // The target is checked as well, because an entry whose target was destroyed keeps its flag
    // until the next OnFrame.
    return std::any_of(tweens->entries.begin(), tweens->entries.end(), [id](const TweenRunner::Entry& e) {
        return e.id == id && e.alive && e.target.IsAlive();
    });
}

// Leaves the scale where it stands and does not run the completion. An unknown id changes nothing.
void Tween::Cancel(TweenId id) {
    if (TweenRunner* tweens = FindRunner()) {
        for (TweenRunner::Entry& e : tweens->entries) {
            if (e.id == id) {
                e.alive = false;
            }
        }
    }
}

// Returns how many tweens it stopped, not counting those already finished or cancelled. Clearing
// flags instead of erasing lets a completion call this during OnFrame.
size_t Tween::CancelAll(const SceneObject& target) {
    size_t cancelled = 0;
    if (TweenRunner* tweens = FindRunner()) {
        for (TweenRunner::Entry& e : tweens->entries) {
            if (e.alive && e.target.Id() == target.Id()) {
                e.alive = false;
                ++cancelled;
            }
        }
    }
    return cancelled;
}

size_t Tween::RunningCount() {
    TweenRunner* tweens = FindRunner();
    if (!tweens) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(tweens->entries.begin(), tweens->entries.end(),
                                             [](const TweenRunner::Entry& e) { return e.alive; }));
}

} // namespace Engine
