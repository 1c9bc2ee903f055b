/*
 * Builds two pieces of feedback for the porridge game: the badge that counts a source's stock, and
 * the particle burst for a serving. Each function creates its objects, then hands their parts to
 * the component that drives them.
 */
#include "Game/Porridge/PorridgeFeedbackBuilding.h"

#include "Engine/Render/ParticleSystem.h"
#include "Game/Content/PorridgeArt.h"
#include "Game/Porridge/ServeBurst.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/UiPop.h"

#include <string>

namespace Game::SceneBuilding {

// The source's ingredientId must be set before this call, because the badge is named after it. The
// view is added to the source's own object, not to the badge.
SourceStockBadge& AddSourceStockBadge(Engine::Scene& scene, Engine::SceneObject& canvas,
                                      IngredientSource& source, Engine::SpriteRenderer& tile,
                                      Engine::SceneObject& refillButton, Engine::Vector2 canvasPosition) {
    const auto& art = Content::GetPorridgeArt();
    Engine::SceneObject& badge =
        UiElement(scene, canvas, "Stock." + source.ingredientId, canvasPosition, {42, 30});
    // The badge takes no raycasts, so it does not catch taps meant for what lies under it.
    AddImage(badge, art.button, {0.36f, 0.2f, 0.1f, 0.92f}).raycastTarget = false;
    AddText(badge, "9", 22, {1, 0.97f, 0.88f, 1});
    auto& pop = badge.AddComponent<UiPop>();
    pop.scale = 1.3f;
    pop.seconds = 0.2f;
    auto& refillPop = refillButton.AddComponent<UiPop>();
    refillPop.scale = 1.25f;
    auto& view = source.Owner().AddComponent<SourceStockBadge>();
    view.source = source;
    // Finds the text that AddText put on the badge above.
    view.countLabel = *badge.GetComponent<Engine::UiText>();
    view.countPop = pop;
    view.refillPop = refillPop;
    view.tile = tile;
    return view;
}

void AddServeBurst(Engine::Scene& scene, Engine::Vector3 where, int32_t sortingOrder) {
    Engine::SceneObject& object = scene.CreateObject("ServeBurst");
    object.GetTransform().SetPosition(where);
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.burstCount = 22;
    // Room for two full bursts of 22, so a second serving soon after the first still finds free
    // particles.
    particles.maxParticles = 44;
    particles.lifetimeMin = 0.5f;
    particles.lifetimeMax = 0.85f;
    particles.speedMin = 1.8f;
    particles.speedMax = 3.6f;
    particles.sizeMin = 0.12f;
    particles.sizeMax = 0.24f;
    particles.gravity = {0, -3.5f, 0};
    particles.colors = {
        {1, 0.82f, 0.3f, 1}, {0.98f, 0.55f, 0.25f, 1}, {1, 0.95f, 0.75f, 1}, {0.55f, 0.8f, 0.35f, 1}};
    particles.sprite = Content::GetPorridgeArt().stockPip;
    particles.sortingOrder = sortingOrder;
    particles.seed = 17;
    object.AddComponent<ServeBurst>().particles = particles;
}

} // namespace Game::SceneBuilding
