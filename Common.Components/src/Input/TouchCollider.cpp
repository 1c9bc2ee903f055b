/*
 * Runs its commands, in the order they were added, when FIRE1 is released while the pointer's ray
 * through the main camera hits this object's box collider. Where the press began plays no part.
 */
#include "Common.Components/Input/TouchCollider.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/InputButtons.h"
#include "Engine/Render/Camera.h"

namespace Common {

void TouchCollider::AddCommand(std::shared_ptr<Command> command) {
    // A null command is never stored, so OnFrame can execute entries without checking them.
    if (Assertion::NotNull(command.get(), this)) {
        commandList.push_back(std::move(command));
    }
}

void TouchCollider::OnFirstFrame() {
    boxCollider = Engine::Weak<Engine::BoxCollider3D>(GetComponent<Engine::BoxCollider3D>());
    Assertion::NotNull(boxCollider, "boxCollider", this);
}

void TouchCollider::OnFrame() {
    if (!Engine::InputButtons::ReleasedThisFrame(Engine::InputButtons::FIRE1)) {
        return;
    }
    const Engine::BoxCollider3D* collider = boxCollider.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!collider || !camera) {
        return;
    }
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::PointerPosition());
    float distance = 0.0f;
    if (!collider->Raycast(ray, MAX_RAY_DISTANCE, distance)) {
        return;
    }
    // Index walk: a command may add another.
    for (size_t i = 0; i < commandList.size(); ++i) {
        // The copied pointer keeps the command alive while it runs, even if adding another makes
        // the vector reallocate.
        std::shared_ptr<Command> command = commandList[i];
        command->Execute();
    }
}

} // namespace Common
