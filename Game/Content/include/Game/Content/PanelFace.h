#pragma once

namespace Game::Content {

// Where a panel picture's face is, inside its frame: shares of the picture's width and height from
// its left and top edges. A panel is drawn stretched to the size a screen gives it, so what stands on it
// keeps inside the face at that size.
struct PanelFace {
    float left;
    float top;
    float right;
    float bottom;
};

} // namespace Game::Content
