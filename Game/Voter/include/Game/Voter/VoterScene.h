#pragma once

#include <string_view>

namespace Engine {
class Scene;
}

namespace Game {

// The voter game, built in code with every value an editor would set.
class VoterScene {
public:
    static constexpr std::string_view NAME = "Voter";
    static void Build(Engine::Scene& scene);
};

} // namespace Game
