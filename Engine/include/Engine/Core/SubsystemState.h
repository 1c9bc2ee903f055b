#pragma once

#include <cstdint>

namespace Engine {

// The subsystems whose state a runtime keeps. Each subsystem's state type lives in its own source and
// names its slot; the runtime only holds the slots, so the core knows no subsystem.
enum class Subsystem : uint8_t {
    Clock,
    Pointer,
    Keyboard,
    Screen,
    WindowFocus,
    Random,
    Mixer,
    Tweens,
    Physics,
    Cameras,
    BeforeRenderSteps,
    Renderers,
    SpriteRenderers,
    ParticleSystems,
    Canvases,
    ImmediateGuis,
    GuiPass,
    GuiEvent,
    GuiLayout,
    GuiSkin,
    TextFocus,
    KeyFocus,
    SortingLayers,
    InputButtons,
    Browser,
    Frame,
    Count,
};

// Base of a subsystem's state: made by the runtime on first use, freed with it.
class SubsystemState {
public:
    SubsystemState() = default;
    SubsystemState(const SubsystemState&) = delete;
    SubsystemState& operator=(const SubsystemState&) = delete;
    virtual ~SubsystemState() = default;
};

} // namespace Engine
