#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Runtime;
}

namespace App {

struct BootSettings {
    // The load profile to run at once; empty shows the chooser.
    std::string profile;
    bool showLoadingTime = false;
    std::optional<std::string> variablesOverride;
    // The chooser's Quit and the question Esc asks there: a page is not closed from inside, so the
    // browser build has neither.
    bool canQuit = true;
    // Once the first frame is shown, the sounds of both games are made on helper threads in the background
    // (the program sets this; elsewhere a game's sounds are made when its scene asks for them).
    bool soundsInBackground = false;
};

// The first scene: the scene loader, the game variables and their queries, the file logger and the
// chooser of games. The games' scenes are registered beside it.
class BootScene {
public:
    static constexpr std::string_view NAME = "Boot";

    // Also makes the pause menu's "Quit to menu" lead here, in every build.
    static void Register(Engine::Runtime& runtime, const BootSettings& settings);

    // Closes the running game's scenes and shows the chooser again. Returns false when the chooser
    // is already showing (nothing to go back from).
    static bool BackToChooser();
    // True while a game's scenes are open.
    static bool IsGameRunning();
    // Runs the load profile in place of the running game (or of the chooser).
    static void RunProfile(const std::string& profile);
};

} // namespace App
