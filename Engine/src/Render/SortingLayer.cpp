/*
 * Keeps the ordered list of sorting layer names and turns a name into its rank, 0 being furthest
 * back. Define replaces the list and takes a new generation number. Each setting caches its rank
 * together with that number and looks it up again only when the two differ.
 */
#include "Engine/Render/SortingLayer.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace Engine {

namespace {
struct Layers : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::SortingLayers;
    std::vector<std::string> names{std::string(SortingLayers::DEFAULT)};
    // Settings remember the generation they ranked under; every set of layers, in any runtime, has a
    // generation of its own, so that a rank is never taken from another's.
    uint32_t generation = static_cast<uint32_t>(Object::NewSerial());
};
Layers& TheLayers() {
    return Runtime::StateOf<Layers>();
}
} // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
    Layers& layers = TheLayers();
    // Keeps DEFAULT in the list, which RankOf relies on for its fallback. Defining A and B without
    // it gives ranks DEFAULT 0, A 1, B 2.
    if (std::find(backToFront.begin(), backToFront.end(), DEFAULT) == backToFront.end()) {
        backToFront.insert(backToFront.begin(), std::string(DEFAULT));
    }
    layers.names = std::move(backToFront);
    layers.generation = static_cast<uint32_t>(Object::NewSerial());
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& names = TheLayers().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

int32_t SortingLayers::RankOf(std::string_view name) {
    const auto& names = TheLayers().names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) {
        it = std::find(names.begin(), names.end(), DEFAULT);
    }
    return static_cast<int32_t>(it - names.begin());
}

uint32_t SortingLayers::Generation() {
    return TheLayers().generation;
}

int32_t SortingLayerSetting::Rank() const {
    const uint32_t now = SortingLayers::Generation();
    // The warning sits inside this branch, so an unknown name is reported once per lookup and not
    // on every call.
    if (generation != now) {
        generation = now;
        rank = SortingLayers::RankOf(name);
        if (!SortingLayers::Exists(name)) {
            Log::Warning("Unknown sorting layer '" + name + "': drawn on '" +
                         std::string(SortingLayers::DEFAULT) + "'");
        }
    }
    return rank;
}

} // namespace Engine
