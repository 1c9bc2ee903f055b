#pragma once

#include "Engine/Core/Component.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

class GuiEvent;

// A component that draws and handles an immediate-mode GUI: OnGuiEvent runs once per GUI event (see
// GuiEvent) while it is active and enabled. Its controls draw over the rest of the picture; higher
// orders draw over lower ones and see pointer events first.
class ImmediateGui : public Component {
public:
    int32_t order = 0;

    static size_t EnabledCount();
    static ImmediateGui& EnabledAt(size_t index);

protected:
    friend class GuiPassRunner;
    virtual void OnGuiEvent(GuiEvent& event) = 0;

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
