/*
 * Builds the porridge game's sprites once and hands out the same set from then on. Build queues a
 * drawing job for each picture, each writing to its own slot of one PorridgeArt, then runs them
 * together. What is derived from finished sprites, the full source tiles and the two stall posts,
 * is filled in after the run, because with threads the slots are empty until then. Sizes and
 * coordinates are in unscaled picture pixels; the art scale only changes how many texels they
 * become.
 */
#include "Game/Content/PorridgeArt.h"

#include "ArtKit.h"
#include "Canvas.h"
#include "CustomerArt.h"
#include "PictureJobs.h"
#include "SceneryArt.h"
#include "SourceArt.h"

#include "Game/Content/ArtScale.h"

#include <algorithm>
#include <string>

namespace Game::Content {

namespace {

// Unscaled picture pixels to a world unit: a picture 200 wide is 2 units wide at every art scale.
constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr Engine::Vector2 CENTRE{0.5f, 0.5f};
constexpr Engine::Vector2 BOTTOM_CENTRE{0.5f, 0.0f};

// Static, because the drawing jobs keep pointers to these entries and, without threads, may draw
// after Build has returned. There must be at least as many entries as PorridgeArt has customers.
const Art::CustomerStyle CUSTOMERS[] = {
    {Hex(0xE8B48A), Hex(0x2B2220), Hex(0xE85A3C), Hex(0x36507A), Art::HairStyle::Spiky,
     Art::ShirtStyle::Striped},
    {Hex(0xA86B45), Hex(0x4A2A1A), Hex(0xF2C230), Hex(0x7A4A8A), Art::HairStyle::Long,
     Art::ShirtStyle::Flower},
    {Hex(0xF6D2B8), Hex(0xCFCFD4), Hex(0x3C8FD0), Hex(0x6B5A48), Art::HairStyle::Grey, Art::ShirtStyle::Polo},
};

// Each picture is drawn by a job of its own, all at once; the posts, cut from the background, after.
PorridgeArt Build() {
    // Queued jobs hold references to this object's slots, so it must stay in place until Run
    // returns.
    PorridgeArt art;
    PictureJobs jobs;
    const float artScale = ArtScale();
    // `size`: texture pixels to each of the art scale's, for a picture that is only ever shown smaller.
    auto make = [&jobs, artScale](Engine::SpriteRef& into, const std::string& name, int width, int height,
                                  auto draw, Engine::Vector2 pivot = CENTRE, float size = 1.0f) {
        // The same scale sets the texel count and the sprite's pixels per unit, so a smaller
        // `size` costs detail but not size: 200 wide at scale 0.5 is 100 texels at 50 to a unit,
        // still 2 units.
        const float scale = Canvas::ScaleFor(artScale * size);
        jobs.AddPicture(
            into, "Porridge/" + name, Canvas::TexelsFor(width, scale), Canvas::TexelsFor(height, scale),
            [name, width, height, draw, scale] {
                // Runs later, perhaps on another thread, so everything it uses is captured by
                // value.
                Canvas canvas(width, height, scale);
                draw(canvas);
                // With threads this texture is the one shown, so it needs the full name too;
                // without, its pixels are copied into the texture AddPicture named.
                return canvas.ToTexture("Porridge/" + name);
            },
            [pivot, scale](Engine::TextureRef texture) {
                return Engine::Sprite::Whole(std::move(texture), PIXELS_PER_UNIT * scale, pivot);
            });
    };
    make(art.background, "Background", Art::SCREEN_WIDTH, Art::SCREEN_HEIGHT, Art::Background);
    make(art.counter, "Counter", Art::SCREEN_WIDTH, Art::COUNTER_HEIGHT, Art::Counter);
    make(art.customerGlow, "CustomerGlow", 200, 250, [](Canvas& c) {
        // A warm halo with a bright rim: it reads over the street and over the stall's awning alike.
        c.Soft(RoundRect::FromCorners(22.0f, 22.0f, 178.0f, 242.0f, 64.0f), 18.0f, Hex(0xFFD54A, 0.95f));
        c.Outline(RoundRect::FromCorners(26.0f, 26.0f, 174.0f, 238.0f, 60.0f), 5.0f, Hex(0xFFF4C2));
    });
    make(art.countdownPlate, "CountdownPlate", 200, 200, [](Canvas& c) {
        c.Soft(Circle{{100.0f, 106.0f}, 88.0f}, 8.0f, Hex(0x2A1408, 0.35f));
        c.Outline(Circle{{100.0f, 100.0f}, 88.0f}, 5.0f, Hex(0x5A3218));
        c.Fill(Circle{{100.0f, 100.0f}, 88.0f},
               Linear::Vertical(12.0f, Hex(0xF58A4A), 188.0f, Hex(0xD8552A)));
    });
    make(art.wrongMark, "WrongMark", 110, 110, [](Canvas& c) {
        // Light disc, dark rim, and a thick red cross: reads over the street and the stall alike.
        c.Soft(Circle{{55.0f, 58.0f}, 48.0f}, 6.0f, Hex(0x2A1408, 0.35f));
        c.Fill(Circle{{55.0f, 55.0f}, 46.0f}, Hex(0xFFF6EC));
        c.Outline(Circle{{55.0f, 55.0f}, 46.0f}, 4.0f, Hex(0x8A1C14));
        // Both strokes run between 34 and 76, so they cross at 55, the disc's centre.
        c.Fill(Capsule{{34.0f, 34.0f}, {76.0f, 76.0f}, 9.0f}, Hex(0xD8301E));
        c.Fill(Capsule{{76.0f, 34.0f}, {34.0f, 76.0f}, 9.0f}, Hex(0xD8301E));
    });
    make(art.bowlShadow, "BowlShadow", 130, 44, [](Canvas& c) {
        // The ellipse leaves 13 pixels at the sides and 9 above and below, room for the softness
        // of 7.
        c.Soft(Ellipse{{65.0f, 22.0f}, 52.0f, 13.0f}, 7.0f, Hex(0x2A1408, 0.55f));
    });
    for (size_t i = 0; i < PorridgeArt::INGREDIENT_NAMES.size(); ++i) {
        const std::string id(PorridgeArt::INGREDIENT_NAMES[i]);
        int kind = static_cast<int>(i);
        make(art.bowlLayers[i], "Bowl" + id, Art::BOWL_WIDTH, Art::BOWL_HEIGHT,
             [kind](Canvas& c) { Art::BowlLayer(c, kind); });
        // Level 0 counts too, so each ingredient has MAX_LEVEL + 1 pictures.
        for (int level = 0; level <= Art::MAX_LEVEL; ++level) {
            make(art.sourceLevels[i][level], id + "Level" + std::to_string(level), Art::TILE_SIZE,
                 Art::TILE_SIZE, [kind, level](Canvas& c) { Art::SourceTile(c, kind, level); });
        }
    }
    make(art.stockPip, "StockPip", Art::PIP_SIZE, Art::PIP_SIZE, Art::StockPip);
    make(art.refillBadge, "RefillBadge", Art::BADGE_WIDTH, Art::BADGE_HEIGHT, Art::RefillBadge);
    make(art.trashBin, "TrashBin", Art::BIN_WIDTH, Art::BIN_HEIGHT, Art::TrashBin);
    make(art.orderBubble, "OrderBubble", Art::BUBBLE_WIDTH, Art::BUBBLE_HEIGHT, Art::OrderBubble);
    for (size_t i = 0; i < art.customers.size(); ++i) {
        const Art::CustomerStyle* style = &CUSTOMERS[i];
        const std::string n = std::to_string(i);
        // Pivoted at the feet, so a body stands on its position; the faces keep the centre pivot.
        make(
            art.customers[i].body, "Customer" + n, Art::BODY_WIDTH, Art::BODY_HEIGHT,
            [style](Canvas& c) { Art::CustomerBody(c, *style); }, BOTTOM_CENTRE);
        make(art.customers[i].happyFace, "Customer" + n + "Happy", Art::FACE_SIZE, Art::FACE_SIZE,
             [style](Canvas& c) { Art::CustomerFace(c, *style, true); });
        make(art.customers[i].sadFace, "Customer" + n + "Sad", Art::FACE_SIZE, Art::FACE_SIZE,
             [style](Canvas& c) { Art::CustomerFace(c, *style, false); });
    }
    make(art.panel, "Panel", Art::PANEL_WIDTH, Art::PANEL_HEIGHT, Art::Panel);
    make(art.button, "Button", Art::BUTTON_WIDTH, Art::BUTTON_HEIGHT, Art::Button);
    make(art.logo, "Logo", Art::LOGO_WIDTH, Art::LOGO_HEIGHT, Art::Logo);
    // The chooser's card shows the panel and the title picture at a fraction of their size: drawn at it.
    make(art.cardPanel, "CardPanel", Art::PANEL_WIDTH, Art::PANEL_HEIGHT, Art::Panel, CENTRE,
         PorridgeArt::CARD_PANEL_SIZE);
    make(art.cardLogo, "CardLogo", Art::LOGO_WIDTH, Art::LOGO_HEIGHT, Art::Logo, CENTRE,
         PorridgeArt::CARD_LOGO_SIZE);
    // The rectangle overshoots the 4 x 4 canvas by a pixel on each side, which keeps its edges out
    // of the picture.
    make(art.white, "White", 4, 4,
         [](Canvas& c) { c.Fill(RoundRect::FromCorners(-1.0f, -1.0f, 5.0f, 5.0f, 0.0f), Art::WHITE); });
    // Rethrows the first error a job raised, in which case no art is returned.
    jobs.Run();

    for (size_t i = 0; i < PorridgeArt::INGREDIENT_NAMES.size(); ++i) {
        // A full source looks the same whether or not it swaps pictures.
        art.sourceTiles[i] = art.sourceLevels[i][Art::MAX_LEVEL];
    }
    for (size_t i = 0; i < art.stallPosts.size(); ++i) {
        // A copy of the sprite, not of the pixels: it keeps the background's pixels per unit, so a
        // post matches the size it has in the scene.
        auto post = std::make_shared<Engine::Sprite>(*art.background);
        post->name = i == 0 ? "Porridge/LeftPost" : "Porridge/RightPost";
        const float x = i == 0 ? 0.0f : static_cast<float>(Art::SCREEN_WIDTH) - PorridgeArt::POST_WIDTH;
        // Cut from the background in its texture's pixels, at the art scale it was drawn at.
        const float scale = art.background->pixelsPerUnit / PIXELS_PER_UNIT;
        post->textureRect = {x * scale, PorridgeArt::POST_TOP * scale, PorridgeArt::POST_WIDTH * scale,
                             (PorridgeArt::POST_BOTTOM - PorridgeArt::POST_TOP) * scale};
        post->pivot = CENTRE;
        art.stallPosts[i] = post;
    }
    return art;
}

} // namespace

const PorridgeArt& GetPorridgeArt() {
    // Built on the first call, at that caller's art scale; later changes of scale don't reach it.
    // If Build throws, the next call tries again.
    static const PorridgeArt art = Build();
    return art;
}

} // namespace Game::Content
