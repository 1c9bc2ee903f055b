#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Math/Color.h"

namespace Common {

// A colour tag for lists of a scene's objects. It removes itself at the end of the frame in which it is
// created, before that frame is drawn.
class HierarchyColor : public Engine::Component {
public:
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    Engine::Color Color() const { return color; }

protected:
    void OnCreated() override { Engine::DestroyAtEndOfFrame(*this); }
};

} // namespace Common
