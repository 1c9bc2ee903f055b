#include "App/Application.h"

#include "App/BootScene.h"
#include "App/Monkey.h"
#include "App/Script.h"
#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Platform/SdlPlatform.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Game/StartupHooks.h"

#include <cstdio>
#include <iostream>
#include <memory>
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
        // The script starts once the chosen game's scenes are open.
        for (int frame = 0; frame < 10 && runtime.HasPendingSceneLoads(); ++frame) {
            runtime.Step();
        }
        ScriptRunner runner(runtime, platform, std::cout);
        // Pictures of headless runs come from the software renderer, made on the first screenshot.
        std::unique_ptr<Engine::OffscreenRenderer> offscreen;
        runner.SetScreenshot([&offscreen](const std::string& path, std::string& error) {
            if (!offscreen) {
                offscreen = std::make_unique<Engine::OffscreenRenderer>();
            }
            if (!offscreen->IsReady()) {
                error = "the offscreen renderer could not be made (see the log)";
                return false;
            }
            offscreen->RenderScene();
            if (!offscreen->SavePng(path)) {
                error = "the screenshot could not be written to '" + path + "' (see the log)";
                return false;
            }
            Engine::Log::Info("Screenshot saved to " + path);
            return true;
        });
        result = runner.Run(*script, std::cerr);
    } else if (options.monkeyFrames > 0) {
        result = Monkey(runtime, platform).Run(options.monkeyFrames, options.seed.value_or(1), std::cerr);
    } else {
        runtime.Run(options.frames);
    }
    // A clean exit loses nothing that was logged.
    Common::Logger::Logger::GetInstance().WriteRemainingLogs();
    return result;
}

int RunWindowed(const Options& options) {
    std::string error;
    std::unique_ptr<Engine::SdlPlatform> platform = Engine::SdlPlatform::Create({}, error);
    if (!platform) {
        std::cerr << "lugaw: cannot open the game window: " << error << ".\n"
                  << "  To run without a window: lugaw --headless\n"
                  << "  To run on a virtual display: xvfb-run -s \"-screen 0 1080x1920x24\" lugaw\n";
        return 3;
    }
    Engine::Runtime runtime(*platform);
    // Esc leaves a game for the chooser; at the chooser it quits.
    platform->SetKeyHandler(
        Engine::SdlPlatform::KeyAction::Back,
        [](void* context) {
            if (!BootScene::BackToChooser()) {
                static_cast<Engine::SdlPlatform*>(context)->RequestQuit();
            }
        },
        platform.get());
    BootScene::Register(runtime, BootSettingsOf(options));
    runtime.Start(BootScene::NAME);
    runtime.Run(options.frames);
    Common::Logger::Logger::GetInstance().WriteRemainingLogs();
    return 0;
}

} // namespace

int Run(const Options& options) {
    Game::RegisterStartupHooks();
    ApplyFolders(options);
    if (options.seed) {
        Engine::Random::Seed(*options.seed);
    }
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}

} // namespace App
