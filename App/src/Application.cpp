#include "App/Application.h"

#include "App/BootScene.h"
#include "App/DataLocation.h"
#include "App/DrivenPlatform.h"
#include "App/Monkey.h"
#include "App/Script.h"
#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Platform/SdlPlatform.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Game/Content/ArtScale.h"
#include "Game/Content/SoundSynthesis.h"
#include "Game/StartupHooks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace App {

namespace {

// An explicit profile wins even when a game is named too: profile "Voter" with game "porridge"
// gives "Voter". With neither, the empty result makes the boot scene show the chooser.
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
    Engine::DataFolders::SetReadOnly(options.dataDir.empty()
                                         ? ShippedDataFolder(ExecutablePath(), LUGAW_SOURCE_DATA_DIR)
                                         : std::filesystem::path(options.dataDir));
    if (!options.saveDir.empty()) {
        Engine::DataFolders::SetPersistent(options.saveDir);
    }
}

BootSettings BootSettingsOf(const Options& options) {
    BootSettings settings;
    settings.profile = ProfileOf(options);
    settings.showLoadingTime = options.showLoadingTime;
    settings.variablesOverride = options.variablesOverride;
    settings.soundsInBackground = true;
    return settings;
}

// The notes written while the game starts (the renderer chosen, the art's scale, where the log file is)
// go to the log file; the console shows them with --verbose only. Warnings and errors, and what is
// logged later, are shown either way. The log file's component names the file, reports where it is and
// only then listens to the engine's log: what comes before, that report included, is handed to the
// file logger here, which keeps it until the file is written.
class StartupNotes {
public:
    explicit StartupNotes(const Options& options) {
        if (!options.verbose) {
            Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        }
        Engine::Log::AddCallback(&StartupNotes::OnLog, this);
    }
    ~StartupNotes() { Started(); }
    StartupNotes(const StartupNotes&) = delete;
    StartupNotes& operator=(const StartupNotes&) = delete;

    // The game has started.
    void Started() {
        if (registered) {
            Engine::Log::RemoveCallback(&StartupNotes::OnLog, this);
            registered = false;
        }
        Engine::Log::SetEchoLevel(Engine::LogType::Information);
    }

private:
    static void OnLog(void* self, Engine::LogType type, std::string_view message,
                      std::string_view stackTrace) {
        StartupNotes& notes = *static_cast<StartupNotes*>(self);
        if (notes.handedOver) {
            return;
        }
        const Common::Logger::LogLevel& level =
            type == Engine::LogType::Information ? Common::Logger::LogLevel::NORMAL
            : type == Engine::LogType::Warning   ? Common::Logger::LogLevel::WARNING
                                                 : Common::Logger::LogLevel::ERROR;
        Common::Logger::Logger& logger = Common::Logger::Logger::GetInstance();
        logger.Log(level, message);
        if (!stackTrace.empty()) {
            logger.Log(level, stackTrace);
        }
        // The file's component listens from here on.
        notes.handedOver = message.starts_with(LOG_FILE_NOTE);
    }

    static constexpr std::string_view LOG_FILE_NOTE = "logFilePath: ";
    bool registered = true;
    bool handedOver = false;
};

void StartQuietly(Engine::Runtime& runtime, const Options& options, StartupNotes& notes) {
    // The runtime's generator starts from the same seed each run unless the command line names one.
    if (options.seed) {
        Engine::Random::Seed(*options.seed);
    }
    runtime.Start(BootScene::NAME);
    notes.Started();
}

// A file is checked whole before anything runs, then read again command by command as it plays: a long
// script is never held in memory. A pipe (a FIFO, /dev/stdin, <(...)) can be read only once: its commands
// are checked and kept in `piped` as they are read. False, with the fault on the console, on a bad script.
bool CheckScript(const Options& options, std::optional<Script>& piped) {
    std::string error;
    std::error_code ec;
    if (std::filesystem::is_regular_file(options.scriptPath, ec)) {
        if (!ReadScriptFile(options.scriptPath, error, [](ScriptCommand&&) { return true; })) {
            std::cerr << "lugaw: " << error << "\n";
            return false;
        }
        return true;
    }
    piped = LoadScript(options.scriptPath, error, MAX_PIPED_SCRIPT_COMMANDS);
    if (!piped) {
        std::cerr << "lugaw: " << error << "\n";
        return false;
    }
    return true;
}

// Pictures of headless runs come from the software renderer, made on the first screenshot and again for
// each new size.
struct HeadlessScreenshots {
    std::unique_ptr<Engine::OffscreenRenderer> offscreen;
    Engine::DrawList refit;

    bool Take(const std::string& path, int32_t width, int32_t height, std::string& error) {
        const int screenWidth = Engine::Screen::Width();
        const int screenHeight = Engine::Screen::Height();
        const int w = width > 0 ? width : screenWidth;
        const int h = height > 0 ? height : screenHeight;
        if (!offscreen || offscreen->Width() != w || offscreen->Height() != h) {
            offscreen = std::make_unique<Engine::OffscreenRenderer>(w, h);
        }
        if (!offscreen->IsReady()) {
            error = "the offscreen renderer could not be made (see the log)";
            return false;
        }
        // The picture is of a screen of its own size: the game fits its cameras to it as it draws.
        Engine::Screen::SetSize(w, h);
        offscreen->RenderScene();
        Engine::Screen::SetSize(screenWidth, screenHeight);
        // Building a frame fits the cameras back, so that the script's next points land where they did.
        Engine::FrameBuilder::Build(refit);
        if (!offscreen->SavePng(path)) {
            error = "the screenshot could not be written to '" + path + "' (see the log)";
            return false;
        }
        Engine::Log::Info("Screenshot saved to " + path);
        return true;
    }
};

// Plays the checked script: the piped commands, or the file read again as it plays.
int PlayScript(Engine::Runtime& runtime, Engine::HeadlessPlatform& platform, const Options& options,
               std::optional<Script>& piped) {
    // The script starts once the chosen game's scenes are open.
    for (int frame = 0; frame < 10 && runtime.HasPendingSceneLoads(); ++frame) {
        runtime.Step();
    }
    ScriptRunner runner(runtime, platform, std::cout);
    HeadlessScreenshots shots;
    runner.SetScreenshot([&shots](const std::string& path, int32_t width, int32_t height,
                                  std::string& error) { return shots.Take(path, width, height, error); });
    int result = 0;
    std::string error;
    const auto run = [&](ScriptCommand&& command) {
        result = runner.RunCommand(options.scriptPath, command, std::cerr);
        return result == 0 && !runtime.QuitRequested();
    };
    bool read = true;
    if (piped) {
        for (ScriptCommand& command : piped->commands) {
            if (!run(std::move(command))) {
                break;
            }
        }
    } else {
        read = ReadScriptFile(options.scriptPath, error, run);
    }
    if (!read) {
        // Changed since it was checked.
        std::cerr << "lugaw: " << error << "\n";
        result = 2;
    }
    return result;
}

int RunHeadless(const Options& options, StartupNotes& notes) {
    const bool scripted = !options.scriptPath.empty();
    std::optional<Script> piped;
    if (scripted && !CheckScript(options, piped)) {
        return 2;
    }

    Engine::HeadlessPlatform platform;
    platform.SetFrameTime(options.frameTime);
    // Nothing hears a headless run: its sounds start and end as they would, but are not mixed.
    platform.SetMixing(false);
    Engine::Runtime runtime(platform);
    // A headless platform logs the addresses it is asked to open, unless the command line asks for them.
    if (options.openLinks) {
        Engine::Browser::SetLauncher(nullptr);
    }
    BootScene::Register(runtime, BootSettingsOf(options));
    StartQuietly(runtime, options, notes);

    int result = 0;
    if (scripted) {
        result = PlayScript(runtime, platform, options, piped);
    } else if (options.monkeyFrames > 0) {
        result = Monkey(runtime, platform).Run(options.monkeyFrames, options.seed.value_or(1), std::cerr);
    } else {
        runtime.Run(options.frames);
    }
    // A clean exit loses nothing that was logged.
    Common::Logger::Logger::GetInstance().WriteRemainingLogs();
    return result;
}

int RunWindowed(const Options& options, StartupNotes& notes) {
    std::string error;
    Engine::SdlPlatform::Options windowOptions;
    windowOptions.windowWidth = options.windowWidth;
    windowOptions.windowHeight = options.windowHeight;
    std::unique_ptr<Engine::SdlPlatform> platform = Engine::SdlPlatform::Create(windowOptions, error);
    if (!platform) {
        // Commands that work when pasted in the project folder (scripts/install-deps.sh installs xvfb).
        std::cerr
            << "lugaw: cannot open the game window: " << error << ".\n"
            << "  To play, start it from a desktop session. From the project folder:\n"
            << "  on a virtual display:     xvfb-run -a bash scripts/play.sh\n"
            << "  without a window (a check that it runs): bash scripts/play.sh --headless --frames 600\n";
        return 3;
    }
    if (options.fullscreen) {
        platform->ToggleFullscreen();
    }
    // A recorded play runs at the fixed frame time of a headless run, its input one action a frame.
    std::ofstream recordFile;
    std::unique_ptr<DrivenPlatform> recorder;
    if (!options.recordPath.empty()) {
        recordFile.open(options.recordPath, std::ios::out | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "lugaw: --record: '" << options.recordPath << "' cannot be written\n";
            return 1;
        }
        recorder = std::make_unique<DrivenPlatform>(*platform, options.frameTime);
    }
    Engine::Runtime runtime(recorder ? static_cast<Engine::Platform&>(*recorder)
                                     : static_cast<Engine::Platform&>(*platform));
    // The pictures are drawn for the window's size, so that art is as sharp as text on a large screen.
    Game::Content::SetArtScale(
        Game::Content::ArtScaleForScreen(Engine::Screen::Width(), Engine::Screen::Height()));
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", static_cast<double>(Game::Content::ArtScale()));
    Engine::Log::Info(std::string("Pictures drawn at ") + scale + " times their layout size");
    LeaveShellKeysToTheScenes(*platform);
    BootScene::Register(runtime, BootSettingsOf(options));
    if (recorder) {
        // As a headless script starts: the seed set, the game's scenes loaded, then the play.
        const uint64_t seed = options.seed.value_or(1);
        Engine::Random::Seed(seed);
        recorder->SetHeld(true);
        StartQuietly(runtime, options, notes);
        for (int frame = 0; frame < 10 && runtime.HasPendingSceneLoads() && !runtime.QuitRequested();
             ++frame) {
            runtime.Step();
        }
        std::string replay = "lugaw --script FILE --seed " + std::to_string(seed);
        if (!options.game.empty() || !options.profile.empty()) {
            replay += options.profile.empty() ? " --game " + options.game : " --profile " + options.profile;
        }
        if (options.frameTime != Engine::HeadlessPlatform::DEFAULT_FRAME_TIME) {
            char dt[32];
            std::snprintf(dt, sizeof dt, " --dt %g", static_cast<double>(options.frameTime));
            replay += dt;
        }
        if (options.variablesOverride) {
            replay += " --variables-override " + *options.variablesOverride;
        }
        const std::string note = "A play recorded in a " + std::to_string(Engine::Screen::Width()) + "x" +
                                 std::to_string(Engine::Screen::Height()) +
                                 " window. Replay it headless, from a save folder like the one it was played "
                                 "with: " +
                                 replay + " --save-dir DIR";
        recorder->StartRecording(recordFile, seed, note, [](Engine::Vector2 at) {
            return ToScriptPoint(at, Engine::Screen::Width(), Engine::Screen::Height());
        });
        recorder->SetHeld(false);
        runtime.Run(options.frames < 0 ? -1 : options.frames);
        recorder->FinishRecording();
        recordFile.close();
        if (!recordFile) {
            std::cerr << "lugaw: the play could not be written to '" << options.recordPath << "'\n";
            Common::Logger::Logger::GetInstance().WriteRemainingLogs();
            return 1;
        }
        Engine::Log::Info("The play was recorded to " + options.recordPath);
    } else {
        StartQuietly(runtime, options, notes);
        runtime.Run(options.frames);
    }
    Common::Logger::Logger::GetInstance().WriteRemainingLogs();
    return 0;
}

} // namespace

void LeaveShellKeysToTheScenes(Engine::SdlPlatform& platform) {
    platform.SetKeyHandler(
        Engine::SdlPlatform::KeyAction::Back, [](void*) {}, nullptr);
    platform.SetKeyHandler(
        Engine::SdlPlatform::KeyAction::ToggleMute, [](void*) {}, nullptr);
}

Engine::Vector2 ToScriptPoint(Engine::Vector2 at, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float headlessW = static_cast<float>(Engine::HeadlessPlatform::DEFAULT_WIDTH);
    const float headlessH = static_cast<float>(Engine::HeadlessPlatform::DEFAULT_HEIGHT);
    if (width == Engine::HeadlessPlatform::DEFAULT_WIDTH &&
        height == Engine::HeadlessPlatform::DEFAULT_HEIGHT) {
        return {at.x, h - at.y};
    }
    // The largest 9:16 box in the screen, centred.
    const float boxW = std::min(w, h * headlessW / headlessH);
    const float boxH = boxW * headlessH / headlessW;
    const float left = (w - boxW) / 2;
    const float bottom = (h - boxH) / 2;
    const float scale = headlessW / boxW;
    return {(at.x - left) * scale, headlessH - (at.y - bottom) * scale};
}

int Run(const Options& options) {
    // The first screen's sounds are made while the window opens and the pictures are drawn: the chooser's
    // (shared and porridge: its tune is the porridge game's calm one) and the chosen game's.
    using Game::Content::SoundSet;
    if (ProfileOf(options) == "Voter") {
        Game::Content::SynthesiseInBackground({SoundSet::Shared, SoundSet::Porridge, SoundSet::Voter});
    } else {
        Game::Content::SynthesiseInBackground({SoundSet::Shared, SoundSet::Porridge});
    }
    Game::RegisterStartupHooks();
    ApplyFolders(options);
    StartupNotes notes(options);
    return options.headless ? RunHeadless(options, notes) : RunWindowed(options, notes);
}

} // namespace App
