#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Where each command of the last list drawn drew and where those of the list being drawn draw, and
// from the commands that changed, the areas of the target to draw again.
class SdlDamageTracker {
public:
    // The places of the list being drawn, to be measured by the renderer: one per command.
    std::vector<SDL_Rect>& Bounds() { return bounds; }
    const SDL_Rect& BoundsAt(size_t command) const { return bounds[command]; }
    // True when the last list drawn had as many commands on a target of this size, so that only the
    // changes need drawing.
    bool CanDrawChangesOf(size_t commandCount, int width, int height) const {
        return drawnBounds.size() == commandCount && drawnWidth == width && drawnHeight == height;
    }
    // The damaged areas of a change: each command's old and new place, overlapping areas merged. False
    // when drawing them would cost about as much as drawing the whole picture.
    bool FindDamage(std::span<const uint32_t> changed, int width, int height);
    std::span<const SDL_Rect> Damage() const { return damage; }
    // The list being drawn has been drawn on a target of this size.
    void Drawn(int width, int height) {
        drawnBounds.swap(bounds);
        drawnWidth = width;
        drawnHeight = height;
    }

private:
    void Add(SDL_Rect r);

    std::vector<SDL_Rect> drawnBounds;
    std::vector<SDL_Rect> bounds;
    int drawnWidth = 0;
    int drawnHeight = 0;
    std::vector<SDL_Rect> damage;
};

} // namespace Engine
