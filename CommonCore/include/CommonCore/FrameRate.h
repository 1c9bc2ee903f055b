#pragma once

#include "CommonCore/FloatExtensions.h"

#include <cstdint>

// Counts frames per measured second.
class FrameRate {
public:
    // Adds one frame; once a second (within the framework's tolerance) has been measured, the count of
    // that second becomes the frame rate and counting starts over (the part past the second is dropped).
    void Update(float timeElapsed) {
        ++numFrames;
        polledTime += timeElapsed;
        if (Common::FloatExtensions::TolerantGreaterThanOrEquals(polledTime, 1.0f)) {
            frameRate = numFrames;
            numFrames = 0;
            polledTime = 0.0f;
        }
    }
    // 0 until the first second has been measured.
    int32_t GetFrameRate() const { return frameRate; }

private:
    int32_t frameRate = 0;
    int32_t numFrames = 0;
    float polledTime = 0.0f;
};
