#include "Game/Shared/WorldInput.h"

#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/Input/InputProcessor.h"
#include "CommonCore/Assertion.h"

namespace Game {

void WorldInput::OnCreated() {
    Common::Assertion::NotNull(layer, this);
    Common::Assertion::NotNull(element, this);
    Common::Assertion::NotNull(layerManager, this);
    if (auto* processor = Common::ComponentExtensions::GetRequiredComponent<Common::InputProcessor>(*this)) {
        processor->SetInputRemovedProcess(
            Common::InputProcessor::Process::Bind<&WorldInput::InputRemoved>(this));
    }
    current = Engine::Weak<WorldInput>(*this);
}

void WorldInput::OnDestroying() {
    if (current.Get() == this) {
        current.Reset();
    }
}

void WorldInput::InputRemoved() {
    if (onInputRemoved) {
        onInputRemoved();
    }
}

bool WorldInput::TakesTouch(Engine::Vector2 screenPosition) {
    WorldInput* input = current.Get();
    if (!input) {
        return true;
    }
    Common::InputLayer* own = input->layer.Get();
    if (!own || !own->IsActive()) {
        return false;
    }
    const Common::InputLayerManager* manager = input->layerManager.Get();
    return !manager || !manager->RespondsToTouchPosition({screenPosition.x, screenPosition.y, 0.0f}, own);
}

void WorldInput::AddTouchCollider(Engine::BoxCollider2D& collider) {
    WorldInput* input = current.Get();
    if (Common::InputLayerElement* element = input ? input->element.Get() : nullptr) {
        element->touchColliders2d.emplace_back(collider);
    }
}

} // namespace Game
