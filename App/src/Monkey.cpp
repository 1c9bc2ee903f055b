#include "App/Monkey.h"

#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Ui/UiButton.h"
#include "Swarm/SwarmItem.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace App {

namespace {

// The first error, assertion or exception the engine logs, from whatever thread.
struct ErrorWatch {
    std::mutex lock;
    std::string first;
    bool seen = false;

    static void OnLog(void* context, Engine::LogType type, std::string_view message, std::string_view) {
        if (type != Engine::LogType::Error && type != Engine::LogType::Assert &&
            type != Engine::LogType::Exception) {
            return;
        }
        auto* watch = static_cast<ErrorWatch*>(context);
        std::lock_guard guard(watch->lock);
        if (!watch->seen) {
            watch->seen = true;
            watch->first = std::string(Engine::ToString(type)) + ": " + std::string(message);
        }
    }
};

// A soak taps web-site buttons over and over: it counts them instead of starting a browser.
bool CountLaunch(void* context, std::string_view) {
    ++*static_cast<int64_t*>(context);
    return true;
}

int64_t ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// Finds pooled objects that are never returned. What a play holds (a customer at the counter, a crowd)
// comes back at the end of the play or at the next reset; an object handed out once and still out
// after many plays' worth of frames has been forgotten by whoever took it.
class PoolWatch {
public:
    static constexpr int64_t SAMPLE_EVERY = 60;   // frames
    static constexpr int64_t LONGEST_OUT = 30000; // frames: a porridge play is about 7,500

    // Returns false, with the reason, when an object has been out too long.
    bool Sample(int64_t frame, std::string& reason) {
        if (frame % SAMPLE_EVERY != 0) {
            return true;
        }
        std::unordered_map<Engine::ObjectId, Out, IdHash> now;
        Engine::Runtime& runtime = Engine::Runtime::Current();
        for (size_t s = 0; s < runtime.SceneCount(); ++s) {
            Engine::Scene& scene = runtime.GetScene(s);
            for (size_t i = 0; i < scene.ObjectCount(); ++i) {
                Engine::SceneObject& object = scene.GetObject(i);
                const SwarmItem* item = object.GetComponent<SwarmItem>();
                if (!item || item->State() != SwarmItem::STATE::Active) {
                    continue;
                }
                // Handed out again since the last look: a new stamp, a new stay.
                Out stay{object.ActivationStamp(), frame};
                if (auto seen = out.find(object.Id());
                    seen != out.end() && seen->second.stamp == stay.stamp) {
                    stay.since = seen->second.since;
                }
                if (frame - stay.since > LONGEST_OUT) {
                    reason = "'" + object.Name() + "' has been out of its pool for " +
                             std::to_string(frame - stay.since) + " frames: nothing returns it";
                    return false;
                }
                now.emplace(object.Id(), stay);
            }
        }
        out = std::move(now);
        return true;
    }

private:
    struct Out {
        uint64_t stamp;
        int64_t since;
    };
    struct IdHash {
        size_t operator()(const Engine::ObjectId& id) const {
            return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.index);
        }
    };
    std::unordered_map<Engine::ObjectId, Out, IdHash> out;
};

} // namespace

std::vector<Engine::SceneObject*> Monkey::TapTargets() {
    std::vector<Engine::SceneObject*> targets;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (size_t s = 0; s < runtime.SceneCount(); ++s) {
        Engine::Scene& scene = runtime.GetScene(s);
        for (size_t i = 0; i < scene.ObjectCount(); ++i) {
            Engine::SceneObject& object = scene.GetObject(i);
            if (!object.ActiveInHierarchy() ||
                (!object.GetComponent<Engine::UiButton>() && !object.GetComponent<Engine::Collider>())) {
                continue;
            }
            if (runtime.IsUnderPointer(object, ScriptRunner::ScreenCentre(object))) {
                targets.push_back(&object);
            }
        }
    }
    return targets;
}

Monkey::Monkey(Engine::Runtime& r, Engine::HeadlessPlatform& p) : runtime(&r), platform(&p) {}

namespace {

// The soak's random input, one gesture at a time: a tap or a drag on what is on screen, a press held
// anywhere, a move without a press, or a pause; now and then a return to the chooser.
class Gestures {
public:
    Gestures(uint64_t seed, Engine::HeadlessPlatform& input)
        : random(seed), platform(input), pointer(Anywhere()), dragTo(pointer) {}

    int64_t chooserVisits = 0;

    // The input of one frame, before it is stepped.
    void Frame(int64_t frame) {
        if (frame >= busyUntil) {
            NextGesture(frame);
        } else if (pressed && dragging) {
            const float left = static_cast<float>(busyUntil - frame);
            pointer = pointer + (dragTo - pointer) * (1.0f / left);
            platform.Move(pointer);
        }
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    int64_t Below(int64_t n) { return std::uniform_int_distribution<int64_t>(0, n - 1)(random); }
    Engine::Vector2 Anywhere() {
        return Engine::Vector2{static_cast<float>(Below(std::max(1, Engine::Screen::Width()))),
                               static_cast<float>(Below(std::max(1, Engine::Screen::Height())))};
    }
    // The centre of something on screen that a tap reaches; anywhere when there is nothing.
    Engine::Vector2 TargetPoint() {
        std::vector<Engine::SceneObject*> targets = Monkey::TapTargets();
        if (targets.empty()) {
            return Anywhere();
        }
        return ScriptRunner::ScreenCentre(
            *targets[static_cast<size_t>(Below(static_cast<int64_t>(targets.size())))]);
    }

    void Press(Engine::Vector2 at, bool drags, int64_t until) {
        pointer = at;
        dragging = drags;
        platform.Press(pointer);
        pressed = true;
        busyUntil = until;
    }

    void NextGesture(int64_t frame) {
        if (pressed) {
            platform.Release(pointer);
            pressed = false;
            dragging = false;
            busyUntil = frame + 1;
            return;
        }
        if (Chance(1.0 / 3000)) {
            if (BootScene::BackToChooser()) { // now and then the chooser, and another game
                ++chooserVisits;
            }
            return;
        }
        const int64_t kind = Below(100);
        if (kind < 45) { // a tap on something on screen: one frame down, then up
            Press(TargetPoint(), dragging, frame + 1);
        } else if (kind < 65) { // a drag from something to something
            const Engine::Vector2 from = TargetPoint();
            dragTo = TargetPoint();
            Press(from, true, frame + 2 + Below(40));
        } else if (kind < 75) { // a press anywhere, held a while
            const Engine::Vector2 from = Anywhere();
            dragTo = Anywhere();
            const bool drags = Chance(0.5);
            Press(from, drags, frame + 1 + Below(20));
        } else if (kind < 85) { // the pointer moves without a press
            pointer = Anywhere();
            platform.Move(pointer);
            busyUntil = frame + 1;
        } else { // nothing for a while
            busyUntil = frame + 1 + Below(90);
        }
    }

    std::mt19937_64 random;
    Engine::HeadlessPlatform& platform;
    Engine::Vector2 pointer;
    Engine::Vector2 dragTo;
    int64_t busyUntil = 0; // the frame the current gesture ends on
    bool pressed = false;
    bool dragging = false;
};

// Resident memory, sampled every thousand frames: growth that a long run would carry on fails the soak.
struct MemoryWatch {
    int64_t baseline = 0; // the most resident memory over the second quarter of the run
    int64_t late = 0;     // ... and over the last quarter

    void Sample(int64_t frame, int64_t frames) {
        if (frame % 1000 != 0) {
            return;
        }
        const int64_t rss = ResidentBytes();
        if (frame >= frames / 4 && frame < frames / 2) {
            baseline = std::max(baseline, rss);
        } else if (frame >= frames * 3 / 4) {
            late = std::max(late, rss);
        }
    }

    // More than a quarter, and at least 32 MB.
    std::string Growth() const {
        constexpr int64_t MB = 1024 * 1024;
        if (baseline <= 0 || late <= baseline + std::max(32 * MB, baseline / 4)) {
            return {};
        }
        return "memory keeps growing: " + std::to_string(baseline / MB) +
               " MB resident in the second quarter of the run, " + std::to_string(late / MB) +
               " MB in the last";
    }
};

} // namespace

int Monkey::Run(int64_t frames, uint64_t seed, std::ostream& err) {
    ErrorWatch errors;
    Engine::Log::AddCallback(&ErrorWatch::OnLog, &errors);
    int64_t launches = 0;
    Engine::Browser::SetLauncher(&CountLaunch, &launches);
    Gestures gestures(seed, *platform);
    PoolWatch pools;
    MemoryWatch memory;
    std::string failure;
    for (int64_t frame = 0; frame < frames && failure.empty(); ++frame) {
        gestures.Frame(frame);
        runtime->Step();
        {
            std::lock_guard guard(errors.lock);
            if (errors.seen) {
                failure = "the log has an error at frame " + std::to_string(frame) + ": " + errors.first;
                break;
            }
        }
        if (std::string reason; !pools.Sample(frame, reason)) {
            failure = reason + " (frame " + std::to_string(frame) + ")";
        }
        memory.Sample(frame, frames);
    }
    Engine::Browser::SetLauncher(nullptr);
    Engine::Log::RemoveCallback(&ErrorWatch::OnLog, &errors);
    if (failure.empty()) {
        failure = memory.Growth();
    }
    if (!failure.empty()) {
        err << "lugaw: monkey (seed " << seed << "): " << failure << "\n";
        return 1;
    }
    err << "lugaw: monkey: " << frames << " frames, seed " << seed << ", no error; " << gestures.chooserVisits
        << " returns to the chooser; " << launches << " web-site taps counted, not opened\n";
    return 0;
}

} // namespace App
