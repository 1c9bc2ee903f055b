#include "Engine/Ui/ImmediateGui.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<ImmediateGui*>& EnabledGuis() {
    static std::vector<ImmediateGui*> enabled;
    return enabled;
}
} // namespace

size_t ImmediateGui::EnabledCount() {
    return EnabledGuis().size();
}
ImmediateGui& ImmediateGui::EnabledAt(size_t index) {
    return *EnabledGuis()[index];
}
void ImmediateGui::OnEnabled() {
    EnabledGuis().push_back(this);
}
void ImmediateGui::OnDisabled() {
    std::erase(EnabledGuis(), this);
}

} // namespace Engine
