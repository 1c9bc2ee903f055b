#include "App/Application.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Game/StartupHooks.h"

#include <cstdio>
#include <string>

namespace App {

namespace {
constexpr const char* BOOT_SCENE = "Boot";
}

int Run(const Options& options) {
    Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
    std::puts("lugaw: the games are not built yet; running the headless engine.");

    Game::RegisterStartupHooks();
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform);
    runtime.RegisterScene(BOOT_SCENE, [](Engine::Scene& scene) { scene.CreateObject("Boot"); });
    runtime.Start(BOOT_SCENE);
    runtime.Run(options.frames);
    std::printf("lugaw: ran %lld frames (%.2f s of game time).\n",
                static_cast<long long>(Engine::Time::FrameCount()), Engine::Time::TimeSinceStart());
    return 0;
}

} // namespace App
