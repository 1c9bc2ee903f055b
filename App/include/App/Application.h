#pragma once

#include "App/CommandLine.h"
#include "Engine/Math/Vector2.h"

namespace Engine {
class SdlPlatform;
}

namespace App {

// Runs the game with the given options; returns the process exit code.
int Run(const Options& options);

// The keys the scenes read themselves (Esc, M: ShellKeys) are taken from the window's own actions, so
// that the window, the page and a headless script answer them alike.
void LeaveShellKeysToTheScenes(Engine::SdlPlatform& platform);

// Where a point of a screen of the given size lands on the game's 540 x 960 picture, which keeps 9:16
// whole between bars: in script points (pixels of the headless screen, origin top left).
Engine::Vector2 ToScriptPoint(Engine::Vector2 screenPoint, int screenWidth, int screenHeight);

} // namespace App
