/*
 * Keeps the current GUI event in the runtime's state and flips screen positions to a top-left
 * origin: on a 720-pixel-high screen, y 100 becomes 620.
 */
#include "Engine/Ui/GuiEvent.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"

namespace Engine {

namespace {
struct EventState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::GuiEvent;
    GuiEvent current;
};
} // namespace

GuiEvent& GuiEvent::Current() {
    return Runtime::StateOf<EventState>().current;
}

Vector2 GuiEvent::ScreenToGui(Vector2 screenPosition) {
    return {screenPosition.x, static_cast<float>(Screen::Height()) - screenPosition.y};
}

} // namespace Engine
