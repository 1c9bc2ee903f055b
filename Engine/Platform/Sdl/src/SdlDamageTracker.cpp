#include "SdlDamageTracker.h"

namespace Engine {

void SdlDamageTracker::Add(SDL_Rect r) {
    if (SDL_RectEmpty(&r)) {
        return;
    }
    // Merged with every area it touches, and what the merge then touches.
    for (size_t k = 0; k < damage.size();) {
        if (SDL_HasIntersection(&damage[k], &r)) {
            SDL_UnionRect(&damage[k], &r, &r);
            damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;
        } else {
            ++k;
        }
    }
    damage.push_back(r);
}

bool SdlDamageTracker::FindDamage(std::span<const uint32_t> changed, int width, int height) {
    // More areas than this are merged into one.
    constexpr size_t MAX_AREAS = 8;
    damage.clear();
    // Where each changed command drew, and where it draws now: apart when it moved far.
    for (uint32_t i : changed) {
        Add(drawnBounds[i]);
        Add(bounds[i]);
    }
    if (damage.size() > MAX_AREAS) {
        SDL_Rect all = damage.front();
        for (const SDL_Rect& r : damage) {
            SDL_UnionRect(&all, &r, &all);
        }
        damage.assign(1, all);
    }
    int64_t total = 0;
    for (const SDL_Rect& r : damage) {
        total += int64_t{r.w} * r.h;
    }
    return total * 2 <= int64_t{width} * height;
}

} // namespace Engine
