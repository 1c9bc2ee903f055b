#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"

namespace Game {

// Fills the bars that a screen of another shape leaves beside the camera's picture with the scene's own
// backdrop: `sides` (mirrored left to right) stands beside the picture, each copy meeting it at the edge
// it mirrors, `ends` (mirrored top to bottom) above and below it. Drawn just before the camera's picture,
// over the black the screen is cleared to; a bar wider than the picture gets the copy stretched to it.
// Nothing is drawn where the picture fills the screen. Adds two commands to a frame at most and keeps
// nothing of its own, so a still screen stays still.
class LetterboxFill : public Engine::Component {
public:
    Engine::Weak<Engine::Camera> camera;
    Engine::SpriteRef sides;
    Engine::SpriteRef ends;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void BeforeCameraRenders(Engine::Component& self, const Engine::Camera& rendering,
                                    Engine::DrawList& list);
};

} // namespace Game
