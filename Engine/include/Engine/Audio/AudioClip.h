#pragma once

#include <string>

namespace Engine {

// A sound asset. Until sound decoding lands it carries only what playback timing needs: its name and
// its length in seconds.
struct AudioClip {
    std::string name;
    float length = 0.0f;
};

} // namespace Engine
