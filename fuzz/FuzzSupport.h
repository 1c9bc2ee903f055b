#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace Fuzz {

// A broken promise must stop the fuzzer, not just go by.
inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The engine's log says nothing while fuzzing: every input is expected to be refused somehow.
inline void Quiet() {
    static const bool quiet = (Engine::Log::SetEchoEnabled(false), true);
    (void)quiet;
}

// One headless runtime for the whole run; each input is built as a scene of its own, stepped once and
// closed again.
class SceneRunner {
public:
    SceneRunner() : runtime(platform) {
        runtime.RegisterScene("Empty", [](Engine::Scene&) {});
        runtime.RegisterScene("Input", [this](Engine::Scene& scene) { builder(scene); });
        runtime.Start("Empty");
    }

    void Run(std::function<void(Engine::Scene&)> build, const std::function<void()>& afterward) {
        builder = std::move(build);
        runtime.LoadScene("Input");
        runtime.Step();
        afterward();
        runtime.UnloadScene("Input");
        runtime.Step();
    }

    static SceneRunner& Instance() {
        static SceneRunner* const runner = new SceneRunner();
        return *runner;
    }

private:
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime;
    std::function<void(Engine::Scene&)> builder;
};

} // namespace Fuzz
