#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"

namespace Common {

// Marks a placeholder object: at creation it destroys its whole scene object, children included, so
// the placeholder never survives into a running game.
class Dummy : public Engine::Component {
protected:
    void OnCreated() override { Engine::Destroy(Owner()); }
};

} // namespace Common
