/*
 * Counts focus losses per runtime; comparing the count with an earlier reading tells whether focus
 * was lost in between.
 */
#include "Engine/Core/WindowFocus.h"

#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
struct FocusLosses : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::WindowFocus;
    uint64_t count = 0;
};
} // namespace

void WindowFocus::NoteLost() {
    ++Runtime::StateOf<FocusLosses>().count;
}

uint64_t WindowFocus::LossCount() {
    return Runtime::StateOf<FocusLosses>().count;
}

} // namespace Engine
