#include "Engine/Render/Texture.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Engine::Texture;

constexpr uint32_t RED = 0xFF0000FFu;

Engine::DrawCommand SpriteOf(const Texture& texture) {
    Engine::DrawCommand c;
    c.kind = Engine::DrawCommand::Kind::Sprite;
    c.screenRect = {0, 0, 8, 8};
    c.color = {1, 1, 1, 1};
    c.texture = &texture;
    c.sourceRect = {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    return c;
}

// A picture drawn when first needed is drawn by the frame that first shows it, once, and one that no frame
// shows is never drawn; whatever reads or writes the pixels first finds them drawn.
TEST(TextureDrawnWhenNeeded, TheFirstFrameThatShowsItDrawsItOnce) {
    int shownDrawn = 0;
    int hiddenDrawn = 0;
    auto fill = [](int& count) {
        return [&count](uint32_t* pixels) {
            ++count;
            for (int i = 0; i < 4 * 4; ++i) {
                pixels[i] = RED;
            }
        };
    };
    Texture shown("Shown", 4, 4, fill(shownDrawn));
    const Texture hidden("Hidden", 4, 4, fill(hiddenDrawn));
    EXPECT_FALSE(shown.IsDrawn());
    EXPECT_EQ(shown.Width(), 4);

    Engine::OffscreenRenderer renderer(8, 8);
    Engine::DrawList list;
    list.commands.push_back(SpriteOf(shown));
    renderer.Render(list);
    renderer.Render(list);
    EXPECT_EQ(renderer.PixelAt(4, 4), RED);
    EXPECT_EQ(shownDrawn, 1);
    EXPECT_TRUE(shown.IsDrawn());
    EXPECT_EQ(hiddenDrawn, 0);
    EXPECT_FALSE(hidden.IsDrawn());

    // Reads and writes of a waiting texture draw it first.
    EXPECT_EQ(hidden.GetPixel(1, 2), RED);
    EXPECT_EQ(hiddenDrawn, 1);
    Texture written("Written", 2, 2, [](uint32_t* pixels) { pixels[0] = RED; });
    written.SetPixel(1, 1, 0u);
    EXPECT_EQ(written.GetPixel(0, 0), RED);
}

} // namespace
