// The browser's entry point: the games in the page's canvas, one frame per animation frame of the
// browser, and the save folder in the browser's storage (IndexedDB), loaded before the first frame.
// The page can also run scripts (window.lugaw.runScript) and type into a text field through a text input
// element of its own (the phone's keyboard).

#include "App/Application.h"
#include "App/BootScene.h"
#include "App/DrivenPlatform.h"
#include "App/Script.h"
#include "App/ScriptParser.h"
#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Platform/SdlPlatform.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Content/WaitingPictures.h"
#include "Game/Shared/ScoreTable.h"
#include "Game/StartupHooks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <emscripten.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* DATA_FOLDER = "/data";
constexpr const char* SAVE_FOLDER = "/save";
// Frames a script runs inside one animation frame of the browser, at most, and the time it may take.
constexpr int64_t SCRIPT_FRAMES_PER_STEP = 8;
constexpr double SCRIPT_MILLISECONDS_PER_FRAME = 12.0;
// A frame that took less than this has time to draw a picture that waits to be drawn.
constexpr double IDLE_FRAME_MILLISECONDS = 4.0;
// What a script is called in its messages.
constexpr const char* SCRIPT_NAME = "script";

struct ScriptJob {
    int id = 0;
    App::Script script;
    size_t next = 0;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<App::ScriptRunner> runner;
    int exitCode = 0;
};

struct WebGame {
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::unique_ptr<App::DrivenPlatform> driven;
    std::unique_ptr<Engine::Runtime> runtime;
    int64_t frames = 0;
    // Milliseconds spent inside the frames, for the benchmark.
    double stepMilliseconds = 0;
    // Held (a page given a seed): the frames run so far and whether the held picture was drawn.
    int heldFrames = 0;
    bool heldDrawn = false;
    std::deque<std::unique_ptr<ScriptJob>> scripts;
    // What the page was last told of its text input: hidden (0), focused (1) or waiting (2), its text and
    // place.
    int shown = 0;
    std::string editedText;
    float editRect[4] = {};
};

WebGame game;

EM_JS(void, lugaw_report_failure, (const char* message), {
    if (Module.lugawFailed)
        Module.lugawFailed(UTF8ToString(message));
});
EM_JS(void, lugaw_mount_save, (const char* folder), { Module.lugawMountSave(UTF8ToString(folder)); });
EM_JS(void, lugaw_script_done, (int id, int exitCode, const char* output, const char* errors),
      { Module.lugawScriptDone(id, exitCode, UTF8ToString(output), UTF8ToString(errors)); });
// The page's text input: shown over the field (in canvas pixels from the top left), or hidden.
EM_JS(void, lugaw_text_input, (int shown, float x, float y, float w, float h, const char* text), {
    if (Module.lugawTextInput)
        Module.lugawTextInput(shown, x, y, w, h, UTF8ToString(text));
});

void FinishScript(ScriptJob& job) {
    const std::string out = job.out.str();
    const std::string err = job.err.str();
    lugaw_script_done(job.id, job.exitCode, out.c_str(), err.c_str());
}

// Runs the scripts in turn, a few frames at a time, so that the page stays responsive.
void RunScripts() {
    const double start = emscripten_get_now();
    game.driven->SetScripted(true);
    // Drawn once, after this animation frame's share of the script.
    game.driven->SetDrawing(false);
    while (!game.scripts.empty() && emscripten_get_now() - start < SCRIPT_MILLISECONDS_PER_FRAME) {
        ScriptJob& job = *game.scripts.front();
        if (job.runner->Busy()) {
            game.frames += job.runner->Advance(SCRIPT_FRAMES_PER_STEP);
            continue;
        }
        if (job.exitCode != 0 || job.next >= job.script.commands.size() || game.runtime->QuitRequested()) {
            FinishScript(job);
            game.scripts.pop_front();
            continue;
        }
        job.exitCode = job.runner->Begin(SCRIPT_NAME, job.script.commands[job.next++], job.err);
    }
    game.driven->SetDrawing(true);
    game.driven->Present(*game.runtime);
    if (game.scripts.empty()) {
        // The player's input and real time again, from here on.
        game.driven->SetScripted(false);
        game.driven->SetHeld(false);
    }
}

// The text field the page's text input stands over: the focused one, else the first one on screen, over
// which it waits, so that a touch lands on the input itself (a phone opens its keyboard only for a touch
// on a text input; a focus given later from the game's frame is not enough everywhere).
Engine::UiInputField* ShownTextField(bool& focused) {
    focused = true;
    if (Engine::UiInputField* field = Engine::UiInputField::Focused()) {
        return field;
    }
    focused = false;
    Engine::Runtime& runtime = *game.runtime;
    for (size_t s = 0; s < runtime.SceneCount(); ++s) {
        Engine::Scene& scene = runtime.GetScene(s);
        for (size_t i = 0; i < scene.ObjectCount(); ++i) {
            Engine::SceneObject& object = scene.GetObject(i);
            if (!object.ActiveInHierarchy()) {
                continue;
            }
            if (auto* field = object.GetComponent<Engine::UiInputField>();
                field && field->IsActiveAndEnabled()) {
                return field;
            }
        }
    }
    return nullptr;
}

// Keeps the page's text input over the text field (shown 1: focused, 2: waiting for a touch), with its
// text.
void FollowTextField() {
    bool focused = false;
    const Engine::UiInputField* field = ShownTextField(focused);
    const Engine::UiRect* rect = field ? field->Owner().GetComponent<Engine::UiRect>() : nullptr;
    if (!rect) {
        if (game.shown != 0) {
            game.shown = 0;
            lugaw_text_input(0, 0, 0, 0, 0, "");
        }
        return;
    }
    const Engine::Rect box = Engine::UiCanvas::ScreenRect(*rect);
    const float height = static_cast<float>(Engine::Screen::Height());
    const float place[4] = {box.x, height - box.y - box.height, box.width, box.height};
    const int shown = focused ? 1 : 2;
    bool changed = shown != game.shown || field->Text() != game.editedText;
    for (int i = 0; i < 4; ++i) {
        changed = changed || place[i] != game.editRect[i];
        game.editRect[i] = place[i];
    }
    if (changed) {
        game.shown = shown;
        game.editedText = field->Text();
        lugaw_text_input(shown, place[0], place[1], place[2], place[3], game.editedText.c_str());
    }
}

void Frame() {
    const double start = emscripten_get_now();
    if (!game.scripts.empty()) {
        RunScripts();
    } else if (game.driven->IsHeld()) {
        // Given a seed, the page starts as a headless run does (the game's scenes loaded at the fixed
        // frame time) and then waits for a script or the player.
        if (game.heldFrames < 10 && game.runtime->HasPendingSceneLoads()) {
            game.runtime->Step();
            ++game.heldFrames;
            ++game.frames;
        } else if (!game.heldDrawn) {
            game.heldDrawn = true;
            game.driven->Present(*game.runtime);
            ++game.frames;
        }
    } else {
        game.runtime->Step();
        ++game.frames;
    }
    FollowTextField();
    // Once the first frame is shown, a frame with time to spare draws one of the pictures that wait to be
    // drawn (the browser has no threads to draw them at start), so that a screen opened later has them.
    if (game.platform->DrawnFrames() > 0 && emscripten_get_now() - start < IDLE_FRAME_MILLISECONDS) {
        Game::Content::DrawWaitingPicture();
    }
    game.stepMilliseconds += emscripten_get_now() - start;
}

} // namespace

extern "C" {

// Called by the page once the save folder has been read back from the browser's storage. With a seed
// (the page's ?seed=N) the game starts as `--seed N` does and waits for a script or the player; a game
// (?game=porridge|voter) starts at once, as with --game.
EMSCRIPTEN_KEEPALIVE void lugaw_web_start(int hasSeed, double seed, const char* gameName) {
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
    game.driven =
        std::make_unique<App::DrivenPlatform>(*game.platform, Engine::HeadlessPlatform::DEFAULT_FRAME_TIME);
    game.driven->SetHeld(hasSeed != 0);
    game.runtime = std::make_unique<Engine::Runtime>(*game.driven);
    App::LeaveShellKeysToTheScenes(*game.platform);
    // A page is not quit from inside: the chooser has no Quit.
    App::BootSettings settings;
    settings.canQuit = false;
    const std::string chosen = gameName ? gameName : "";
    if (chosen == "porridge") {
        settings.profile = "Porridge";
    } else if (chosen == "voter") {
        settings.profile = "Voter";
    }
    App::BootScene::Register(*game.runtime, settings);
    if (hasSeed) {
        Engine::Random::Seed(static_cast<uint64_t>(seed));
    }
    game.runtime->Start(App::BootScene::NAME);
    emscripten_set_main_loop(Frame, 0, 0);
}

// The player touched, clicked or pressed a key: a page waiting with its seed goes on in real time.
EMSCRIPTEN_KEEPALIVE void lugaw_web_player_input() {
    if (game.driven && game.scripts.empty()) {
        game.driven->SetHeld(false);
    }
}

// Runs a script (UTF-8, taken over and freed here); the page hears of its end through
// Module.lugawScriptDone(id, exitCode, output, errors), as the desktop would exit and print.
EMSCRIPTEN_KEEPALIVE void lugaw_web_run_script(int id, char* text) {
    const std::string source = text ? text : "";
    std::free(text);
    auto job = std::make_unique<ScriptJob>();
    job->id = id;
    std::string error;
    std::optional<App::Script> script = App::ParseScript(source, SCRIPT_NAME, error);
    if (!game.runtime || !script) {
        job->exitCode = 2;
        job->err << "lugaw: " << (game.runtime ? error : std::string("the game has not started")) << "\n";
        FinishScript(*job);
        return;
    }
    job->script = std::move(*script);
    job->runner = std::make_unique<App::ScriptRunner>(*game.runtime, *game.driven, job->out);
    game.scripts.push_back(std::move(job));
}

// What the page's text input holds now (UTF-8, taken over and freed here): the focused field takes it
// whole, so that composed text and corrections replace what they stand for.
EMSCRIPTEN_KEEPALIVE void lugaw_web_set_text(char* text) {
    const std::string value = text ? text : "";
    std::free(text);
    if (Engine::UiInputField* field = Engine::UiInputField::Focused()) {
        field->SetText(value);
        FollowTextField();
    }
}

// The player touched the page's text input waiting over a field: the field takes the focus.
EMSCRIPTEN_KEEPALIVE void lugaw_web_focus_text() {
    bool focused = false;
    if (Engine::UiInputField* field = ShownTextField(focused); field && !focused) {
        field->Focus();
        FollowTextField();
    }
}

// The page's text input was left: Enter (or the keyboard's Done) ends the edit as Enter does (1), leaving
// it otherwise drops the focus (0).
EMSCRIPTEN_KEEPALIVE void lugaw_web_end_text(int submit) {
    if (submit) {
        // As the Enter key of a desktop keyboard: the field ends the edit on the next frame.
        game.driven->PlayerKey(Engine::Key::Enter);
    } else if (Engine::UiInputField* field = Engine::UiInputField::Focused()) {
        field->Blur();
        FollowTextField();
    }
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

// Frames drawn into the canvas so far: a frame that would show the picture already there is not.
EMSCRIPTEN_KEEPALIVE double lugaw_web_drawn_frames() {
    return game.platform ? static_cast<double>(game.platform->DrawnFrames()) : 0.0;
}

} // extern "C"

int main() {
    // The page mounts the save folder, reads it back and then calls lugaw_web_start.
    lugaw_mount_save(SAVE_FOLDER);
    return 0;
}
