#include "Engine/Ui/GuiEvent.h"

#include "Engine/Core/Screen.h"

namespace Engine {

GuiEvent& GuiEvent::Current() {
    static GuiEvent current;
    return current;
}

Vector2 GuiEvent::ScreenToGui(Vector2 screenPosition) {
    return {screenPosition.x, static_cast<float>(Screen::Height()) - screenPosition.y};
}

} // namespace Engine
