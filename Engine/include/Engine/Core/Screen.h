#pragma once

namespace Engine {

// Size of the picture the game draws, in pixels. Screen coordinates start at the lower-left corner
// and grow to the right and upwards.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

} // namespace Engine
