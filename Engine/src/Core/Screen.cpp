/*
 * Holds the screen size as subsystem state of the runtime, starting from the reference layout's
 * size until SetSize replaces it.
 */
#include "Engine/Core/Screen.h"

#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
struct ScreenState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Screen;
    int width = ReferenceLayout::WIDTH;
    int height = ReferenceLayout::HEIGHT;
};
} // namespace

int Screen::Width() {
    return Runtime::StateOf<ScreenState>().width;
}
int Screen::Height() {
    return Runtime::StateOf<ScreenState>().height;
}
void Screen::SetSize(int width, int height) {
    ScreenState& screen = Runtime::StateOf<ScreenState>();
    // Sizes below 1 become 1, so dividing by either is possible: (0, 720) is stored as 1 by 720.
    screen.width = width > 0 ? width : 1;
    screen.height = height > 0 ? height : 1;
}

} // namespace Engine
