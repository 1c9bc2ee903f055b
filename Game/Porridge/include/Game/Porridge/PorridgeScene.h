#pragma once

#include <string_view>

namespace Engine {
class Scene;
}

namespace Game {

// The porridge-serving game, built in code with every value an editor would set.
class PorridgeScene {
public:
    static constexpr std::string_view NAME = "Porridge";
    static void Build(Engine::Scene& scene);
};

} // namespace Game
