/*
 * Decides whether a touch belongs to the game world or to another input layer. The instance
 * created last in a runtime registers itself as current, and the static functions work through it,
 * so callers need no reference to it. It also passes the processor's input-removed call on to an
 * optional callback.
 */
#include "Game/Shared/WorldInput.h"

#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/Input/InputProcessor.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Runtime.h"

namespace Game {

namespace {
// The enabled one belongs to the runtime it plays in.
struct CurrentInput : Engine::SubsystemState {
    Engine::Weak<WorldInput> input;
};
} // namespace

Engine::Weak<WorldInput>& WorldInput::Current() {
    return Engine::Runtime::ExtensionOf<CurrentInput>().input;
}

void WorldInput::OnCreated() {
    Common::Assertion::NotNull(layer, this);
    Common::Assertion::NotNull(element, this);
    Common::Assertion::NotNull(layerManager, this);
    if (auto* processor = Common::ComponentExtensions::GetRequiredComponent<Common::InputProcessor>(*this)) {
        processor->SetInputRemovedProcess(
            Common::InputProcessor::Process::Bind<&WorldInput::InputRemoved>(this));
    }
    Current() = Engine::Weak<WorldInput>(*this);
}

void WorldInput::OnDestroying() {
    // A newer instance may have taken the place already, and its registration must survive this
    // one's end.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void WorldInput::InputRemoved() {
    if (onInputRemoved) {
        onInputRemoved();
    }
}

bool WorldInput::TakesTouch(Engine::Vector2 screenPosition) {
    WorldInput* input = Current().Get();
    if (!input) {
        // With no current input there is no layer to ask, so every touch is taken; an inactive or
        // lost layer below takes none.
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
    WorldInput* input = Current().Get();
    // Without a current input or its element, the collider is silently not registered, so the
    // input must be created first.
    if (Common::InputLayerElement* element = input ? input->element.Get() : nullptr) {
        element->touchColliders2d.emplace_back(collider);
    }
}

} // namespace Game
