#pragma once

#include "Engine/Core/Input.h"

#include <vector>

namespace Engine {

class Runtime;

// What the frame loop needs of a platform: time, events and a place to show the frame.
class Platform {
public:
    virtual ~Platform() = default;

    // Called once by a runtime made over this platform, once it is current: the platform gives it the
    // screen's size.
    virtual void Attached(Runtime& runtime) = 0;
    // Seconds that the frame about to run covers.
    virtual float NextFrameTime() = 0;
    // Appends this frame's pointer events; returns false when the player asked to quit.
    virtual bool PollEvents(std::vector<PointerEvent>& events) = 0;
    // Draws the frame and mixes its audio.
    virtual void Present(Runtime& runtime) = 0;
};

} // namespace Engine
