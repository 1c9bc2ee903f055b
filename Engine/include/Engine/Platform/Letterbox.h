#pragma once

#include "Engine/Math/Vector2.h"

namespace Engine {

// Where the game's picture sits in a window of another shape: as large as fits, centred, with bars on
// the two sides that are left over. Window units have their origin at the top-left corner.
struct Letterbox {
    int pictureWidth = 0;
    int pictureHeight = 0;
    // The picture's place in the window.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Letterbox Fit(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

    // A window point in the picture's screen coordinates (lower-left origin). Points on the bars map
    // outside the screen; a window with no room for the picture maps everything to the screen's centre.
    Vector2 ToScreen(Vector2 windowPoint) const;
};

} // namespace Engine
