#include "Engine/Ui/ImmediateGui.h"

#include "Engine/Core/HandleRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/GuiPass.h"

namespace Engine {

namespace {
using EnabledGuis = HandleRegistry<ImmediateGui, Subsystem::ImmediateGuis>;

bool DeliverToGui(void*, const PointerEvent& event) {
    return GuiPass::Deliver(event);
}
} // namespace

size_t ImmediateGui::EnabledCount() {
    return EnabledGuis::Count();
}
ImmediateGui& ImmediateGui::EnabledAt(size_t index) {
    return EnabledGuis::At(index);
}
void ImmediateGui::OnEnabled() {
    // The core knows pointer hooks, not the GUI: the first panel of a runtime adds the GUI's.
    Runtime::Current().AddPointerHook(&DeliverToGui, nullptr);
    EnabledGuis::Add(*this);
}
void ImmediateGui::OnDisabled() {
    EnabledGuis::Remove(*this);
}

} // namespace Engine
