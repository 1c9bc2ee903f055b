// The browser's entry point: the games in the page's canvas, one frame per animation frame of the
// browser, and the save folder in the browser's storage (IndexedDB), loaded before the first frame.

#include "App/BootScene.h"
#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/SdlPlatform.h"
#include "Game/Shared/ScoreTable.h"
#include "Game/StartupHooks.h"

#include <cstdint>
#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const char* DATA_FOLDER = "/data";
constexpr const char* SAVE_FOLDER = "/save";

struct WebGame {
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::unique_ptr<Engine::Runtime> runtime;
    int64_t frames = 0;
    // Milliseconds spent inside the frames, for the benchmark.
    double stepMilliseconds = 0;
};

WebGame game;

EM_JS(void, lugaw_report_failure, (const char* message), {
    if (Module.lugawFailed)
        Module.lugawFailed(UTF8ToString(message));
});
EM_JS(void, lugaw_mount_save, (const char* folder), { Module.lugawMountSave(UTF8ToString(folder)); });

void Frame() {
    const double start = emscripten_get_now();
    game.runtime->Step();
    game.stepMilliseconds += emscripten_get_now() - start;
    ++game.frames;
}

} // namespace

extern "C" {

// Called by the page once the save folder has been read back from the browser's storage.
EMSCRIPTEN_KEEPALIVE void lugaw_web_start() {
    Game::RegisterStartupHooks();
    Engine::DataFolders::SetReadOnly(DATA_FOLDER);
    Engine::DataFolders::SetPersistent(SAVE_FOLDER);
    std::string error;
    game.platform = Engine::SdlPlatform::Create({}, error);
    if (!game.platform) {
        std::fprintf(stderr, "lugaw: cannot draw into the page: %s\n", error.c_str());
        lugaw_report_failure(error.c_str());
        return;
    }
    game.runtime = std::make_unique<Engine::Runtime>(*game.platform);
    // Back (Esc) leaves a game for the chooser; a page is not quit from inside, so at the chooser it does
    // nothing.
    game.platform->SetKeyHandler(
        Engine::SdlPlatform::KeyAction::Back, [](void*) { App::BootScene::BackToChooser(); }, nullptr);
    App::BootScene::Register(*game.runtime, {});
    game.runtime->Start(App::BootScene::NAME);
    emscripten_set_main_loop(Frame, 0, 0);
}

// The page is hidden (1) or shown again (0): no frames run while it is hidden, and what was logged is
// written first, so that the page can store the save folder.
EMSCRIPTEN_KEEPALIVE void lugaw_web_pause(int hidden) {
    if (!game.runtime) {
        return;
    }
    if (hidden) {
        emscripten_pause_main_loop();
        Common::Logger::Logger::GetInstance().WriteRemainingLogs();
    } else {
        emscripten_resume_main_loop();
    }
}

// Another tab of the game stored this file of the save folder, and the page has written it here. The
// score board that arrived is merged with this tab's own plays, and saved again when it lacks some of
// them, so that neither tab's plays are lost.
EMSCRIPTEN_KEEPALIVE void lugaw_web_file_arrived(const char* name) {
    if (game.runtime && std::string_view(name) == Game::ScoreTable::FILE_NAME) {
        Game::ScoreTable::SaveShared();
    }
}

// Frames run so far, for the page's tests and benchmark.
EMSCRIPTEN_KEEPALIVE double lugaw_web_frames() {
    return static_cast<double>(game.frames);
}

// Milliseconds spent inside the frames so far.
EMSCRIPTEN_KEEPALIVE double lugaw_web_step_milliseconds() {
    return game.stepMilliseconds;
}

} // extern "C"

int main() {
    // The page mounts the save folder, reads it back and then calls lugaw_web_start.
    lugaw_mount_save(SAVE_FOLDER);
    return 0;
}
