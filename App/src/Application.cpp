#include "App/Application.h"

#include "App/BootScene.h"
#include "App/Script.h"
#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Game/StartupHooks.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace App {

namespace {

std::string ProfileOf(const Options& options) {
    if (!options.profile.empty()) {
        return options.profile;
    }
    if (options.game == "porridge") {
        return "Porridge";
    }
    if (options.game == "voter") {
        return "Voter";
    }
    return {};
}

void ApplyFolders(const Options& options) {
    Engine::DataFolders::SetReadOnly(options.dataDir.empty() ? std::string(LUGAW_SOURCE_DATA_DIR)
                                                             : options.dataDir);
    if (!options.saveDir.empty()) {
        Engine::DataFolders::SetPersistent(options.saveDir);
    }
}

BootSettings BootSettingsOf(const Options& options) {
    BootSettings settings;
    settings.profile = ProfileOf(options);
    settings.showLoadingTime = options.showLoadingTime;
    settings.variablesOverride = options.variablesOverride;
    return settings;
}

int RunHeadless(const Options& options) {
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = LoadScript(options.scriptPath, error);
        if (!script) {
            std::cerr << "lugaw: " << error << "\n";
            return 2;
        }
    }

    Engine::HeadlessPlatform platform;
    platform.SetFrameTime(options.frameTime);
    Engine::Runtime runtime(platform);
    BootScene::Register(runtime, BootSettingsOf(options));
    runtime.Start(BootScene::NAME);

    int result = 0;
    if (script) {
        ScriptRunner runner(runtime, platform, std::cout);
        result = runner.Run(*script, std::cerr);
    } else {
        runtime.Run(options.frames);
    }
    // A clean exit loses nothing that was logged.
    Common::Logger::Logger::GetInstance().WriteRemainingLogs();
    return result;
}

} // namespace

int Run(const Options& options) {
    Game::RegisterStartupHooks();
    ApplyFolders(options);
    if (options.seed) {
        Engine::Random::Seed(*options.seed);
    }
    if (!options.headless) {
        std::fputs("lugaw: no window yet in this build; running headless.\n", stderr);
    }
    return RunHeadless(options);
}

} // namespace App
