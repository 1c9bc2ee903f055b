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

int Monkey::Run(int64_t frames, uint64_t seed, std::ostream& err) {
    ErrorWatch errors;
    Engine::Log::AddCallback(&ErrorWatch::OnLog, &errors);
    int64_t launches = 0;
    int64_t chooserVisits = 0;
    Engine::Browser::SetLauncher(&CountLaunch, &launches);
    std::mt19937_64 random(seed);
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    auto below = [&random](int64_t n) { return std::uniform_int_distribution<int64_t>(0, n - 1)(random); };
    auto anywhere = [&]() {
        return Engine::Vector2{static_cast<float>(below(std::max(1, Engine::Screen::Width()))),
                               static_cast<float>(below(std::max(1, Engine::Screen::Height())))};
    };
    // The centre of something on screen that a tap reaches; anywhere when there is nothing.
    auto targetPoint = [&]() {
        std::vector<Engine::SceneObject*> targets = TapTargets();
        if (targets.empty()) {
            return anywhere();
        }
        return ScriptRunner::ScreenCentre(
            *targets[static_cast<size_t>(below(static_cast<int64_t>(targets.size())))]);
    };

    PoolWatch pools;
    int64_t rssBaseline = 0; // the most resident memory over the second quarter of the run
    int64_t rssLate = 0;     // ... and over the last quarter
    int64_t busyUntil = 0;   // the frame the current gesture ends on
    bool pressed = false;
    bool dragging = false;
    Engine::Vector2 pointer = anywhere();
    Engine::Vector2 dragTo = pointer;
    std::string failure;

    for (int64_t frame = 0; frame < frames && failure.empty(); ++frame) {
        if (frame >= busyUntil) {
            if (pressed) {
                platform->Release(pointer);
                pressed = false;
                dragging = false;
                busyUntil = frame + 1;
            } else if (chance(1.0 / 3000)) {
                if (BootScene::BackToChooser()) { // now and then the chooser, and another game
                    ++chooserVisits;
                }
            } else {
                const int64_t kind = below(100);
                if (kind < 45) { // a tap on something on screen: one frame down, then up
                    pointer = targetPoint();
                    platform->Press(pointer);
                    pressed = true;
                    busyUntil = frame + 1;
                } else if (kind < 65) { // a drag from something to something
                    pointer = targetPoint();
                    dragTo = targetPoint();
                    dragging = true;
                    platform->Press(pointer);
                    pressed = true;
                    busyUntil = frame + 2 + below(40);
                } else if (kind < 75) { // a press anywhere, held a while
                    pointer = anywhere();
                    dragTo = anywhere();
                    dragging = chance(0.5);
                    platform->Press(pointer);
                    pressed = true;
                    busyUntil = frame + 1 + below(20);
                } else if (kind < 85) { // the pointer moves without a press
                    pointer = anywhere();
                    platform->Move(pointer);
                    busyUntil = frame + 1;
                } else { // nothing for a while
                    busyUntil = frame + 1 + below(90);
                }
            }
        } else if (pressed && dragging) {
            const float left = static_cast<float>(busyUntil - frame);
            pointer = pointer + (dragTo - pointer) * (1.0f / left);
            platform->Move(pointer);
        }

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
        if (frame % 1000 == 0) {
            const int64_t rss = ResidentBytes();
            if (frame >= frames / 4 && frame < frames / 2) {
                rssBaseline = std::max(rssBaseline, rss);
            } else if (frame >= frames * 3 / 4) {
                rssLate = std::max(rssLate, rss);
            }
        }
    }
    Engine::Browser::SetLauncher(nullptr);
    Engine::Log::RemoveCallback(&ErrorWatch::OnLog, &errors);

    // Growth that a long run would carry on: more than a quarter, and at least 32 MB.
    constexpr int64_t MB = 1024 * 1024;
    if (failure.empty() && rssBaseline > 0 && rssLate > rssBaseline + std::max(32 * MB, rssBaseline / 4)) {
        failure = "memory keeps growing: " + std::to_string(rssBaseline / MB) +
                  " MB resident in the second quarter of the run, " + std::to_string(rssLate / MB) +
                  " MB in the last";
    }
    if (!failure.empty()) {
        err << "lugaw: monkey (seed " << seed << "): " << failure << "\n";
        return 1;
    }
    err << "lugaw: monkey: " << frames << " frames, seed " << seed << ", no error; " << chooserVisits
        << " returns to the chooser; " << launches << " web-site taps counted, not opened\n";
    return 0;
}

} // namespace App
