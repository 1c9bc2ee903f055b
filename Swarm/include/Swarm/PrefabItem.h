#pragma once

#include <cstdint>

namespace Engine {
class ObjectTemplate;
}

// The configuration of one template of a SwarmItemManager: the template and its pool policy.
struct PrefabItem {
    // Share of the template's inactive items one prune destroys; clamped to [0, 1] by Initialize.
    // 0 turns threshold pruning off.
    float inactivePrunePercentage = 0.0f;
    // Seconds between reaching the threshold and the prune; 0 prunes at once.
    float inactivePruneTimer = 0.0f;
    // Ratio inactive / (active + inactive) at or above which a prune starts; clamped to [0, 1].
    float inactiveThreshold = 1.0f;
    // Cap on the template's active items; 0 or less means no cap.
    int32_t maxItemCount = 0;
    // Scene content keeps its templates for the whole run, so a plain pointer is safe here.
    const Engine::ObjectTemplate* prefab = nullptr;
};
