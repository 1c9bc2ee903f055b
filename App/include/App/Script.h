#pragma once

#include "App/ScriptParser.h"
#include "Engine/Math/Vector2.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class HeadlessPlatform;
class Runtime;
class SceneObject;
enum class Key : uint8_t;
} // namespace Engine

namespace App {

// Where a script's input goes: queued for the next frame, as a platform's own events are. Points are in
// engine screen coordinates (origin bottom left).
class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    virtual void Press(Engine::Vector2 at, int32_t clicks) = 0;
    virtual void Move(Engine::Vector2 at) = 0;
    virtual void Release(Engine::Vector2 at, int32_t clicks) = 0;
    virtual void TypeText(std::string_view utf8) = 0;
    // Down and up in the same frame; with shift, pressed with Shift held.
    virtual void PressKey(Engine::Key key, bool shift) = 0;
    // The fixed time of each frame the script steps.
    virtual float FrameTime() const = 0;
};

// Plays a script against a runtime whose frames advance by a fixed time: a headless one, or one over a
// DrivenPlatform (the page).
class ScriptRunner {
public:
    // Width and height are 0 for the screen's own size.
    using Screenshot =
        std::function<bool(const std::string& path, int32_t width, int32_t height, std::string& error)>;

    ScriptRunner(Engine::Runtime& runtime, Engine::HeadlessPlatform& platform, std::ostream& out);
    ScriptRunner(Engine::Runtime& runtime, ScriptInput& input, std::ostream& out);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Saves the current frame as a PNG; without it the screenshot command fails.
    void SetScreenshot(Screenshot handler) { screenshot = std::move(handler); }

    // Runs every command; returns 0, or 1 at the first failed expectation or command (told on err).
    int Run(const Script& script, std::ostream& err);
    // Runs one command of the script file named; returns 0, or 1 when it failed (told on err).
    int RunCommand(const std::string& file, const ScriptCommand& command, std::ostream& err);

    // The same a few frames at a time, for a caller that must give control back between frames (the
    // page): Begin checks and starts the command (0, or 1 when it failed at once, told on err), Advance
    // steps at most maxFrames of its frames and returns how many it stepped. The command is done once
    // Busy is false.
    int Begin(const std::string& file, const ScriptCommand& command, std::ostream& err);
    int64_t Advance(int64_t maxFrames);
    bool Busy() const { return !pending.empty(); }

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
    // A command's work: the input given before its frames, then the frames, in turn.
    struct Part {
        std::function<void()> input;
        int64_t frames = 0;
    };
    class HeadlessInput;

    // Queues the input and then the frames.
    void Then(std::function<void()> give, int64_t frames) { pending.push_back({std::move(give), frames}); }
    Engine::Vector2 FromScriptPoint(Engine::Vector2 topLeftPixels) const;
    // The commands that take more than a step; each gives 0, or 1 with a message on err.
    void Wait(float seconds);
    int Tap(const std::string& where, const ScriptCommand& command, std::ostream& err);
    int Drag(const std::string& where, const ScriptCommand& command, std::ostream& err);
    // dump, digest and screenshot.
    int Report(const std::string& where, const ScriptCommand& command, std::ostream& err);

    Engine::Runtime* runtime;
    std::unique_ptr<ScriptInput> ownInput;
    ScriptInput* input;
    std::ostream* out;
    Screenshot screenshot;
    std::vector<Part> pending;
    size_t nextPart = 0;
};

} // namespace App
