#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace Engine {
class HeadlessPlatform;
class Runtime;
class SceneObject;
} // namespace Engine

namespace App {

// A random-input soak: presses, moves, drags and taps on what is on screen, in whatever game or
// chooser is showing, now and then leaving a game for the chooser. It fails on any error in the
// engine's log, on pooled objects kept out of their pools beyond what one play can hold, and on
// memory that keeps growing.
class Monkey {
public:
    // What a tap can reach now: every active object with a button or a collider that the pointer
    // finds at the object's own centre (so nothing that another object covers).
    static std::vector<Engine::SceneObject*> TapTargets();

    Monkey(Engine::Runtime& runtime, Engine::HeadlessPlatform& platform);

    // Runs the frames with its own random source; 0 when nothing went wrong, else 1 with the reason
    // on err. Web-site taps are counted, not opened.
    int Run(int64_t frames, uint64_t seed, std::ostream& err);

private:
    Engine::Runtime* runtime;
    Engine::HeadlessPlatform* platform;
};

} // namespace App
