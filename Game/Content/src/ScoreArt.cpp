/*
 * Draws the medals, a white square and a tab pointer on first use and keeps them for the rest of
 * the run. GetScoreArt drives it: the Draw functions paint a Canvas and turn it into a texture,
 * Named wraps that in a sprite, and later calls return the same object.
 */
#include "Game/Content/ScoreArt.h"

#include "Canvas.h"
#include "Game/Content/ArtScale.h"

#include "Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Game::Content {

namespace {

struct MedalLook {
    const char* name;
    Color face;
    Color rim;
    Color ribbon;
};

// Shape positions and sizes are fractions of MEDAL_SIZE, so the medal scales with it; outline
// widths and the glint's softness are fixed pixels and do not.
Engine::TextureRef DrawMedal(const MedalLook& look) {
    const float s = static_cast<float>(ScoreArt::MEDAL_SIZE);
    Canvas c(ScoreArt::MEDAL_SIZE, ScoreArt::MEDAL_SIZE);
    const Color outline = Hex(0x3A2820);
    // Two ribbon tails behind the disc.
    Polygon left{{{s * 0.18f, 0}, {s * 0.42f, 0}, {s * 0.56f, s * 0.5f}, {s * 0.32f, s * 0.5f}}};
    Polygon right{{{s * 0.58f, 0}, {s * 0.82f, 0}, {s * 0.68f, s * 0.5f}, {s * 0.44f, s * 0.5f}}};
    // The tails cross near their lower ends. They are outlined together but filled one by one, so
    // the darker right tail lies over the left with no line between them.
    c.Outline(Union{left, right}, 1.5f, outline);
    c.Fill(left, look.ribbon);
    c.Fill(right, Shade(look.ribbon, 0.8f));
    Circle disc{{s * 0.5f, s * 0.62f}, s * 0.34f};
    c.Outline(disc, 1.5f, outline);
    c.Fill(disc, look.rim);
    Circle face{disc.c, disc.r * 0.74f};
    c.Fill(face, Radial{disc.c - Vector2{s * 0.08f, s * 0.08f}, disc.r, Shade(look.face, 1.3f), look.face});
    // A small star in the middle, and a glint.
    Polygon star;
    // Ten points 36 degrees apart, starting straight up, alternate between 0.42 and 0.18 of the
    // disc's radius to give five tips.
    for (int i = 0; i < 10; ++i) {
        const float a = -PI * 0.5f + PI * static_cast<float>(i) / 5.0f;
        const float r = (i % 2 == 0 ? 0.42f : 0.18f) * disc.r;
        star.points.push_back(disc.c + Vector2{std::cos(a), std::sin(a)} * r);
    }
    c.Fill(star, Shade(look.rim, 0.85f));
    c.Soft(Ellipse{disc.c + Vector2{-s * 0.11f, -s * 0.12f}, s * 0.06f, s * 0.035f, -0.6f}, 1.5f,
           Hex(0xFFFFFF, 0.8f));
    return c.ToTexture(look.name);
}

Engine::TextureRef DrawTabPointer() {
    Canvas c(44, 24);
    Polygon point{{{5.0f, 0.0f}, {39.0f, 0.0f}, {22.0f, 19.0f}}};
    c.Outline(point, 2.5f, Hex(0x3A2820));
    c.Fill(point, Hex(0xFFFFFF));
    return c.ToTexture("ScoreTabPointer");
}

Engine::SpriteRef Named(Engine::TextureRef texture, const char* name) {
    // Drawn at the art scale: that many more texture pixels to a world unit.
    auto sprite =
        std::make_shared<Engine::Sprite>(*Engine::Sprite::Whole(std::move(texture), 100.0f * ArtScale()));
    sprite->name = name;
    return sprite;
}

} // namespace

const ScoreArt& GetScoreArt() {
    // A local static is initialised once, even when several threads make the first call together.
    static const ScoreArt art = [] {
        ScoreArt made;
        const MedalLook looks[3] = {
            {"MedalGold", Hex(0xF2C230), Hex(0xD99A1E), Hex(0xD8412F)},
            {"MedalSilver", Hex(0xC9D1DA), Hex(0x98A3AF), Hex(0x2F6FD8)},
            {"MedalBronze", Hex(0xD98E4F), Hex(0xA9602C), Hex(0x2FA45A)},
        };
        // The bound comes from `medals` but also indexes `looks`, so `medals` must not grow past
        // three without more looks. Their order fixes which index is which medal.
        for (size_t i = 0; i < made.medals.size(); ++i) {
            made.medals[i] = Named(DrawMedal(looks[i]), looks[i].name);
        }
        auto white = std::make_shared<Engine::Texture>("ScoreWhite", 4, 4);
        white->Fill(Engine::Texture::Pack({1, 1, 1, 1}));
        made.white = Named(white, "ScoreWhite");
        made.tabPointer = Named(DrawTabPointer(), "ScoreTabPointer");
        return made;
    }();
    return art;
}

} // namespace Game::Content
