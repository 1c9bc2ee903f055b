#include "Engine/Ui/ImmediateGui.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Ui/GuiPass.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<ImmediateGui*>& EnabledGuis() {
    static std::vector<ImmediateGui*> enabled;
    return enabled;
}

bool DeliverToGui(void*, const PointerEvent& event) {
    return GuiPass::Deliver(event);
}
} // namespace

size_t ImmediateGui::EnabledCount() {
    return EnabledGuis().size();
}
ImmediateGui& ImmediateGui::EnabledAt(size_t index) {
    return *EnabledGuis()[index];
}
void ImmediateGui::OnEnabled() {
    // The core knows pointer hooks, not the GUI: the first panel of a runtime adds the GUI's.
    Runtime::Current().AddPointerHook(&DeliverToGui, nullptr);
    EnabledGuis().push_back(this);
}
void ImmediateGui::OnDisabled() {
    std::erase(EnabledGuis(), this);
}

} // namespace Engine
