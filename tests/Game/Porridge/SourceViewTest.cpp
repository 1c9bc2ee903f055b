/*
 * Feeds the same portion counts to the two stock views, which share one source object, and expects
 * them to agree on the level: one through the level objects that are active, the other through the
 * picture its renderer holds. The scene is empty, so the test builds its own objects.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Porridge/HideShowIngredientSourceView.h"
#include "Game/Porridge/SpriteSwapIngredientSourceView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Both ways a source shows its stock, one level per three portions: level objects shown up to the level,
// or the level's picture.
class SourceViews : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
    }
};

TEST_F(SourceViews, ShowTheLevelOfTheirStock) {
    Engine::SceneObject& source = runtime->CreateObject("Source");
    auto& pips = source.AddComponent<Game::HideShowIngredientSourceView>();
    std::vector<Engine::SceneObject*> levels;
    for (int i = 0; i < 3; ++i) {
        levels.push_back(&runtime->CreateObject("Level" + std::to_string(i + 1)));
        pips.levelViews.emplace_back(*levels.back());
    }
    auto& swap = source.AddComponent<Game::SpriteSwapIngredientSourceView>();
    auto& renderer = source.AddComponent<Engine::SpriteRenderer>();
    swap.spriteRenderer = renderer;
    // One picture more than there are level objects: index 0 stands for no stock, so a level is
    // also the index of its picture.
    for (int i = 0; i < 4; ++i) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = "Level" + std::to_string(i);
        swap.levelSprites.push_back(sprite);
    }
    // A started group of three counts as a whole level: 7 portions give 3 where 6 give 2, and 1
    // still gives 1. A count of -1 shows the same as 0.
    const struct {
        int count;
        int level;
    } cases[] = {{9, 3}, {7, 3}, {6, 2}, {5, 2}, {1, 1}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        pips.UpdateDisplay(c.count);
        swap.UpdateDisplay(c.count);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(levels[static_cast<size_t>(i)]->ActiveSelf(), i < c.level) << c.count << " level " << i;
        }
        EXPECT_EQ(renderer.sprite, swap.levelSprites[static_cast<size_t>(c.level)]) << c.count;
    }
}

} // namespace
