#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Named layers of the world's renderers, drawn back to front in the order they are defined. Within a
// layer, sorting orders decide. "Default" is always a layer; unless placed otherwise it is the first.
class SortingLayers {
public:
    static constexpr std::string_view DEFAULT = "Default";

    // Replaces the layers; "Default" is put first when the list leaves it out.
    static void Define(std::vector<std::string> backToFront);
    static bool Exists(std::string_view name);
    // Place of the layer from the back; an unknown name gets the place of "Default".
    static int32_t RankOf(std::string_view name);
    // Moves on with every Define, so that cached ranks know to look again.
    static uint32_t Generation();
};

// A renderer's layer, chosen by name. Its rank is looked up again only when the layers change, so
// sorting a frame compares numbers, not names; an unknown name is reported once per change of layers.
class SortingLayerSetting {
public:
    const std::string& Name() const { return name; }
    void SetName(std::string_view value) {
        name = value;
        generation = 0;
    }
    int32_t Rank() const;

private:
    std::string name{SortingLayers::DEFAULT};
    mutable int32_t rank = 0;
    mutable uint32_t generation = 0; // 0: not looked up yet
};

} // namespace Engine
