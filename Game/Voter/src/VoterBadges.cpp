#include "Game/Voter/VoterBadges.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Content/VoterArt.h"
#include "Game/Voter/VoterType.h"

#include <string>

namespace Game {

void VoterBadges::OnEnabled() {
    shownRemaining = -1;
    OnFrame();
}

void VoterBadges::OnFrame() {
    const Voter* v = voter.Get();
    if (!v) {
        return;
    }
    const VoterType& type = v->GetVoterType();
    const bool won = type == VoterType::PINK;
    const int32_t remaining = won ? 0 : static_cast<int32_t>(type.requiredEngageCount) - v->EngageCount();
    if (remaining != shownRemaining || won != shownWon) {
        Show(remaining, won);
    }
}

void VoterBadges::Show(int32_t remaining, bool won) {
    shownRemaining = remaining;
    shownWon = won;
    // The row is centred over the head whatever its length.
    const float left = -0.5f * dotSpacing * static_cast<float>(remaining - 1);
    for (size_t i = 0; i < dots.size(); ++i) {
        if (Engine::SceneObject* dot = dots[i].Get()) {
            const bool shown = static_cast<int32_t>(i) < remaining;
            dot->SetActive(shown);
            if (shown) {
                Engine::Vector3 at = dot->GetTransform().LocalPosition();
                at.x = left + dotSpacing * static_cast<float>(i);
                dot->GetTransform().SetLocalPosition(at);
            }
        }
    }
    if (Engine::SceneObject* badge = heart.Get()) {
        badge->SetActive(won);
    }
}

} // namespace Game

namespace Game {

namespace {

constexpr Engine::Vector3 DOT_ROW{0, -0.12f, 0};

Engine::SceneObject& BadgePart(Engine::SceneObject& parent, std::string name, Engine::Vector3 at, float scale,
                               const Engine::SpriteRef& sprite, Engine::Color tint, int32_t order) {
    Engine::SceneObject& part = Engine::CreateObject(std::move(name));
    part.GetTransform().SetParent(&parent.GetTransform(), false);
    part.GetTransform().SetLocalPosition(at);
    part.GetTransform().SetLocalScale({scale, scale, 1});
    auto& renderer = part.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = tint;
    renderer.sortingOrder = order;
    return part;
}

} // namespace

VoterBadges& AddVoterBadges(Engine::SceneObject& root, Voter& voter, int32_t order) {
    const auto& art = Content::GetVoterArt();
    auto& badges = root.AddComponent<VoterBadges>();
    badges.voter = voter;
    for (size_t i = 0; i < VoterBadges::MAX_DOTS; ++i) {
        // A dark dot on a light ring reads over every voter's colour. The row sits across the voter's
        // own chest, where no neighbour can stand (the crowd's spots keep pictures from covering each
        // other's middles), and so below the bunting and inside the screen wherever the voter stands.
        Engine::SceneObject& ring = BadgePart(root, "TapDot" + std::to_string(i + 1), DOT_ROW, 1.15f,
                                              art.spark, {1, 1, 1, 1}, order + 1);
        BadgePart(ring, "Dot", {}, 0.6f, art.spark, {0.25f, 0.14f, 0.3f, 1}, order + 2);
        badges.dots[i] = ring;
    }
    Engine::SceneObject& heart =
        BadgePart(root, "WonBadge", {0.3f, 0.44f, 0}, 2.0f, art.spark, {1, 1, 1, 1}, order + 1);
    BadgePart(heart, "Heart", {}, 0.38f, art.heart, {0.86f, 0.12f, 0.36f, 1}, order + 2);
    heart.SetActive(false);
    badges.heart = heart;
    return badges;
}

} // namespace Game
