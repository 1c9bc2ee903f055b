/*
 * Makes the bowl look picked up while it is dragged with something in it: its picture is scaled, a
 * shadow appears and a sound plays. OnFrame polls the BowlPreparationHandler and acts only when
 * the lifted state changes, so the sound plays once per lift. AddBowlLift builds the shadow and
 * wires the component.
 */
#include "Game/Porridge/BowlLift.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Porridge/BowlPreparationHandler.h"
#include "Game/Shared/CommonSignals.h"

#include <string>

namespace Game {

namespace {

// Down and to the right of the bowl, as if lit from the top left.
constexpr Engine::Vector3 SHADOW_OFFSET{0.14f, -0.55f, 0};

} // namespace

void BowlLift::OnFrame() {
    BowlPreparationHandler* handler = bowl.Get();
    if (!handler) {
        return;
    }
    // The contents are read on each frame, so a bowl emptied in the middle of a drag, as by a
    // reset, is put down again.
    const bool now = handler->IsDragging() && handler->Bowl().flags != 0;
    if (now == lifted) {
        return;
    }
    lifted = now;
    if (Engine::SceneObject* shown = picture.Get()) {
        const float s = lifted ? LIFTED_SCALE : 1.0f;
        shown->GetTransform().SetLocalScale({s, s, 1});
    }
    if (Engine::SceneObject* under = shadow.Get()) {
        under->SetActive(lifted);
    }
    if (lifted) {
        CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(LIFT_SOUND)));
    }
}

BowlLift& AddBowlLift(Engine::Scene& scene, Engine::SceneObject& bowl, Engine::SceneObject& picture,
                      BowlPreparationHandler& handler, Engine::SpriteRef shadowSprite, int32_t shadowOrder) {
    Engine::SceneObject& shadowObject = scene.CreateObject("BowlShadow");
    shadowObject.GetTransform().SetParent(&bowl.GetTransform(), false);
    shadowObject.GetTransform().SetLocalPosition(SHADOW_OFFSET);
    auto& renderer = shadowObject.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = std::move(shadowSprite);
    renderer.sortingOrder = shadowOrder;
    // Hidden from the start, because OnFrame touches the shadow only when the lifted state
    // changes.
    shadowObject.SetActive(false);
    auto& lift = bowl.AddComponent<BowlLift>();
    lift.bowl = handler;
    lift.picture = picture;
    lift.shadow = shadowObject;
    return lift;
}

} // namespace Game
