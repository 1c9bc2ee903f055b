/*
 * Draws the two round sound icons, on and off, and wraps each in a sprite. Both start from the
 * same speaker on a plate and differ in what goes on top: two sound waves or a cross. GetUiArt
 * draws them on its first call and returns the same pair afterwards.
 */
#include "Game/Content/UiArt.h"

#include "Canvas.h"

#include <string>

namespace Game::Content {

namespace {

constexpr int ICON_SIZE = 72;
constexpr float PIXELS_PER_UNIT = 100.0f;
const Color INK = Hex(0x3A2418);
const Color PLATE = Hex(0xFFF7EA);
const Color CROSS = Hex(0xD8452F);

void Speaker(Canvas& c) {
    c.Shadow(Circle{{36, 37}, 31}, {0, 2}, 3, WithAlpha(INK, 0.35f));
    c.Outline(Circle{{36, 36}, 31}, 3, INK);
    c.Fill(Circle{{36, 36}, 31}, PLATE);
    // The box and the cone of the speaker, facing right.
    Polygon cone{{{14, 29}, {22, 29}, {33, 19}, {33, 53}, {22, 43}, {14, 43}}};
    c.Fill(cone, INK);
}

void SoundOn(Canvas& c) {
    Speaker(c);
    // Both waves are centred on {33, 36}, the middle of the cone's wide edge, so they open to the
    // right from it.
    c.Fill(Arc{{33, 36}, 9, 4, -0.8f, 0.8f}, INK);
    c.Fill(Arc{{33, 36}, 18, 4, -0.85f, 0.85f}, INK);
}

void SoundOff(Canvas& c) {
    Speaker(c);
    c.Fill(Capsule{{42, 28}, {56, 44}, 3.2f}, CROSS);
    c.Fill(Capsule{{42, 44}, {56, 28}, 3.2f}, CROSS);
}

template <class Draw> Engine::SpriteRef Make(const std::string& name, Draw draw) {
    Canvas canvas(ICON_SIZE, ICON_SIZE);
    draw(canvas);
    return Engine::Sprite::Whole(canvas.ToTexture("Ui/" + name), canvas.PixelsPerUnit(PIXELS_PER_UNIT),
                                 {0.5f, 0.5f});
}

} // namespace

const UiArt& GetUiArt() {
    static const UiArt art{Make("SoundOn", SoundOn), Make("SoundOff", SoundOff)};
    return art;
}

} // namespace Game::Content
