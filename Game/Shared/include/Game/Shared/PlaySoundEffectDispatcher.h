#pragma once

#include "Engine/Core/Component.h"

#include <string>

namespace Game {

// Requests its sound effect when bound to a button or an animation event.
class PlaySoundEffectDispatcher : public Engine::Component {
public:
    std::string soundEffectId;

    void Dispatch();

protected:
    void OnCreated() override;
};

} // namespace Game
