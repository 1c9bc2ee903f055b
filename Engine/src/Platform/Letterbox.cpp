/*
 * Fits a picture into a window at one scale for both axes, centred, and maps window points back to
 * picture coordinates.
 */
#include "Engine/Platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox Letterbox::Fit(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    Letterbox box;
    box.pictureWidth = std::max(pictureWidth, 0);
    box.pictureHeight = std::max(pictureHeight, 0);
    if (box.pictureWidth == 0 || box.pictureHeight == 0 || windowWidth <= 0 || windowHeight <= 0) {
        return box;
    }
    // The smaller ratio wins, so neither side overflows: 400 x 300 in a 1000 x 600 window gives
    // min(2.5, 2) = 2, a box of 800 x 600 with x = 100 and y = 0.
    const double scale = std::min(static_cast<double>(windowWidth) / box.pictureWidth,
                                  static_cast<double>(windowHeight) / box.pictureHeight);
    box.width = std::clamp(static_cast<int>(std::lround(box.pictureWidth * scale)), 0, windowWidth);
    box.height = std::clamp(static_cast<int>(std::lround(box.pictureHeight * scale)), 0, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

// Flips y, as window rows count down. In that box, window point (100, 0) becomes (0, 300). Points
// on the bars land outside the picture.
Vector2 Letterbox::ToScreen(Vector2 windowPoint) const {
    if (width <= 0 || height <= 0) {
        return {pictureWidth * 0.5f, pictureHeight * 0.5f};
    }
    const float sx = (windowPoint.x - static_cast<float>(x)) * static_cast<float>(pictureWidth) /
                     static_cast<float>(width);
    const float sy = (windowPoint.y - static_cast<float>(y)) * static_cast<float>(pictureHeight) /
                     static_cast<float>(height);
    return {sx, static_cast<float>(pictureHeight) - sy};
}

} // namespace Engine
