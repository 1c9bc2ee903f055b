#include "Game/Shared/LetterboxFill.h"

#include "Engine/Core/Screen.h"
#include "Engine/Render/DrawList.h"

#include <algorithm>

namespace Game {

namespace {

void AddTile(Engine::DrawList& list, const Engine::Sprite& sprite, const Engine::Rect& where) {
    if (!sprite.texture || where.width <= 0.0f || where.height <= 0.0f) {
        return;
    }
    Engine::DrawCommand tile;
    tile.kind = Engine::DrawCommand::Kind::Sprite;
    tile.screenRect = where;
    tile.texture = sprite.texture.get();
    tile.sourceRect = sprite.textureRect;
    list.commands.push_back(tile);
}

} // namespace

void LetterboxFill::OnEnabled() {
    Engine::Camera::AddBeforeRenderStep(&LetterboxFill::BeforeCameraRenders, *this);
}

void LetterboxFill::OnDisabled() {
    Engine::Camera::RemoveBeforeRenderStep(&LetterboxFill::BeforeCameraRenders, *this);
}

void LetterboxFill::BeforeCameraRenders(Engine::Component& self, const Engine::Camera& rendering,
                                        Engine::DrawList& list) {
    auto* fill = static_cast<LetterboxFill*>(&self);
    if (fill->camera.Get() != &rendering) {
        return;
    }
    const float screenW = static_cast<float>(Engine::Screen::Width());
    const float screenH = static_cast<float>(Engine::Screen::Height());
    const Engine::Rect picture = rendering.PixelRect();
    // Less than a pixel is no bar.
    constexpr float SLACK = 0.5f;
    // Each copy reaches into the picture (which is drawn over it) and past the screen's edge, so that
    // no pixel is left black between them where the edges fall between pixels (a copy's place and size
    // are cut to whole pixels).
    constexpr float OVERLAP = 2.0f;
    if (fill->sides && (picture.x > SLACK || picture.XMax() < screenW - SLACK)) {
        const float left = std::max(picture.width, picture.x + 2.0f * OVERLAP);
        const float right = std::max(picture.width, screenW - picture.XMax() + 2.0f * OVERLAP);
        AddTile(list, *fill->sides, {picture.x + OVERLAP - left, picture.y, left, picture.height});
        AddTile(list, *fill->sides, {picture.XMax() - OVERLAP, picture.y, right, picture.height});
    } else if (fill->ends && (picture.y > SLACK || picture.YMax() < screenH - SLACK)) {
        const float below = std::max(picture.height, picture.y + 2.0f * OVERLAP);
        const float above = std::max(picture.height, screenH - picture.YMax() + 2.0f * OVERLAP);
        AddTile(list, *fill->ends, {picture.x, picture.y + OVERLAP - below, picture.width, below});
        AddTile(list, *fill->ends, {picture.x, picture.YMax() - OVERLAP, picture.width, above});
    }
}

} // namespace Game
