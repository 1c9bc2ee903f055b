#pragma once

#include "App/Script.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Platform/Platform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace App {

// A platform over another (the window, the page) that a script can drive and a play can be recorded
// through, so that the game runs as a headless script would run it:
//  - held: the frames run at the fixed frame time and the player's input waits (the page before its
//    first script or touch; a recording while the game's scenes load);
//  - scripted: the frames run at the fixed frame time, the player's input is dropped and the script's
//    own goes in instead (ScriptInput);
//  - recording: the frames run at the fixed frame time and the player's input goes in one action a frame
//    (a press, a move, a release, a key or a piece of typed text), each written as the script line that
//    plays it back headless on the same frame.
// Otherwise it passes everything through.
class DrivenPlatform : public Engine::Platform, public ScriptInput {
public:
    // Maps a point of the screen to the one the script names (the headless screen); identity by default.
    using PointMap = std::function<Engine::Vector2(Engine::Vector2)>;

    DrivenPlatform(Engine::Platform& inner, float frameTime);

    void SetHeld(bool on) { held = on; }
    bool IsHeld() const { return held; }
    void SetScripted(bool scripted);
    // Off: the frames are not drawn (a script running many frames inside one of the page's), until it
    // is on again.
    void SetDrawing(bool on) { drawing = on; }
    bool IsScripted() const { return scripted; }

    // Starts writing the play to out as a script. The first line names the seed. Recording starts with
    // the next frame.
    void StartRecording(std::ostream& out, uint64_t seed, const std::string& note, PointMap map = {});
    // Ends the script: the frames up to the last one polled, the digest of the scene as the frame before
    // it left it, and that last frame's action, if it had one (it may be what quit the game, and a script
    // stops where the game quits).
    void FinishRecording();
    bool IsRecording() const { return recordOut != nullptr; }

    // A key of the player's from outside the inner platform (the page's own text input), down and up in
    // the next frame, as the player's other input goes in.
    void PlayerKey(Engine::Key key);

    // ScriptInput: queued for the next frame.
    void Press(Engine::Vector2 at, int32_t clicks) override;
    void Move(Engine::Vector2 at) override;
    void Release(Engine::Vector2 at, int32_t clicks) override;
    void TypeText(std::string_view utf8) override;
    void PressKey(Engine::Key key, bool shift) override;
    float FrameTime() const override { return frameTime; }

    void Attached(Engine::Runtime& runtime) override;
    float NextFrameTime() override;
    bool PollEvents(std::vector<Engine::PointerEvent>& events) override;
    void Present(Engine::Runtime& runtime) override;

private:
    // What goes in on one frame: pointer events and keyboard events.
    struct Action {
        std::vector<Engine::PointerEvent> pointer;
        std::vector<Engine::KeyboardEvent> keys;
    };
    // The player's input from the inner platform's poll, taken back from the engine's keyboard.
    void TakeInnerInput(std::vector<Engine::PointerEvent>& events, size_t firstNew,
                        std::vector<Engine::PointerEvent>& pointer, std::vector<Engine::KeyboardEvent>& keys);
    void QueueRecorded(const std::vector<Engine::PointerEvent>& pointer,
                       const std::vector<Engine::KeyboardEvent>& keys);
    void Deliver(const Action& action, std::vector<Engine::PointerEvent>& events);
    std::string ScriptLine(const Action& action) const;
    void WriteFramesUpTo(int64_t frame);
    void WriteHeldLine();

    Engine::Platform& inner;
    float frameTime;
    bool held = false;
    bool scripted = false;
    bool drawing = true;
    Action scriptQueued;
    std::deque<Action> playerQueued;

    std::ostream* recordOut = nullptr;
    PointMap map;
    // Frames run since the recording started (the frame being polled is number frame), frames the
    // written lines step, and the action line of the last frame, written once the next frame starts.
    int64_t frame = 0;
    int64_t written = 0;
    std::string heldLine;
    int64_t heldLineFrame = 0;
    // The scene's digest as the frame before this one left it.
    std::string lastDigest;
};

} // namespace App
