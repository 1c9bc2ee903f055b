#pragma once

#include "App/ScriptParser.h"
#include "Engine/Math/Vector2.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class HeadlessPlatform;
class Runtime;
class SceneObject;
} // namespace Engine

namespace App {

// Plays a script against a headless runtime.
class ScriptRunner {
public:
    // Width and height are 0 for the screen's own size.
    using Screenshot =
        std::function<bool(const std::string& path, int32_t width, int32_t height, std::string& error)>;

    ScriptRunner(Engine::Runtime& runtime, Engine::HeadlessPlatform& platform, std::ostream& out);

    // Saves the current frame as a PNG; without it the screenshot command fails.
    void SetScreenshot(Screenshot handler) { screenshot = std::move(handler); }

    // Runs every command; returns 0, or 1 at the first failed expectation or command (told on err).
    int Run(const Script& script, std::ostream& err);
    // Runs one command of the script file named; returns 0, or 1 when it failed (told on err).
    int RunCommand(const std::string& file, const ScriptCommand& command, std::ostream& err);

    // A name pattern where '*' matches any run of characters.
    static bool Matches(std::string_view pattern, std::string_view name);
    // Of the objects matching the pattern (active ones only, unless told otherwise), the one most
    // recently made active.
    static Engine::SceneObject* Find(std::string_view pattern, bool activeOnly = true);
    // Where an object is on the screen, in engine coordinates (origin bottom left).
    static Engine::Vector2 ScreenCentre(const Engine::SceneObject& object);
    // The property as a script compares it; nothing when the object has no such property.
    static std::optional<std::string> Property(const Engine::SceneObject& object, std::string_view property);
    // One JSON line: the frame, the time and every active object.
    static std::string Dump();
    // Sixteen hex digits that change when the scenes' state does: a hash over every object in order, its
    // name, whether it is active, its position to two decimals and its text, value and sprite.
    static std::string Digest();

private:
    void Step(int64_t frames = 1);
    Engine::Vector2 FromScriptPoint(Engine::Vector2 topLeftPixels) const;
    // The commands that take more than a step; each gives 0, or 1 with a message on err.
    void Wait(float seconds);
    int Tap(const std::string& where, const ScriptCommand& command, std::ostream& err);
    int Drag(const std::string& where, const ScriptCommand& command, std::ostream& err);
    // dump, digest and screenshot.
    int Report(const std::string& where, const ScriptCommand& command, std::ostream& err);

    Engine::Runtime* runtime;
    Engine::HeadlessPlatform* platform;
    std::ostream* out;
    Screenshot screenshot;
};

} // namespace App
