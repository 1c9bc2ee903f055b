/*
 * Reads the porridge game's sprites back as pixels to check their sizes, pivots and opacity, how
 * the bowl layers stack, how the stock pictures fill and whether drawing repeats exactly. Apart
 * from the last test, which draws on fresh canvases, the tests take the shared set from
 * GetPorridgeArt. Textures are reduced to masks of solid pixels or counts of differing pixels, and
 * those counts are held to thresholds. Masks are flat, row after row, so two of them can be
 * compared index by index only when their textures have the same size.
 */
#include "Game/Content/PorridgeArt.h"

#include "../../../Game/Content/src/Canvas.h"
#include "../../../Game/Content/src/CustomerArt.h"
#include "../../../Game/Content/src/SceneryArt.h"
#include "../../../Game/Content/src/SourceArt.h"

#include "Game/Porridge/Ingredient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

using Game::Content::GetPorridgeArt;
using Game::Content::PorridgeArt;

// Alpha is the top byte of the packed pixel: 0x80FFFFFF gives 128.
uint8_t Alpha(const Engine::Texture& t, int x, int y) {
    return static_cast<uint8_t>(t.GetPixel(x, y) >> 24);
}

// Pixels at least half opaque.
std::vector<bool> Solid(const Engine::Texture& t) {
    // Pixel (x, y) goes to index y * width + x, so index / width gives the row back; the bowl test
    // relies on this.
    std::vector<bool> mask(static_cast<size_t>(t.Width()) * t.Height());
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) {
            mask[static_cast<size_t>(y) * t.Width() + x] = Alpha(t, x, y) >= 128;
        }
    }
    return mask;
}

int Count(const std::vector<bool>& mask) {
    return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

// Same colour to within rounding: shapes drawn at another whole-pixel offset round a little apart.
bool Close(uint32_t p, uint32_t q) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The bytes are widened to int first, so the difference can be negative and abs sees its
        // true size. Channel by channel, alpha included, 0x10 against 0x12 passes and 0x10 against
        // 0x13 fails.
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 2) {
            return false;
        }
    }
    return true;
}

// Counts pixels that are not bit for bit equal. The size of a sets the range, so both textures
// should have the same size: anything b has beyond it goes uncounted.
int Differing(const Engine::Texture& a, const Engine::Texture& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            n += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
        }
    }
    return n;
}

TEST(PorridgeArt, EverySpriteHasItsDocumentedSizeAndAnOpaqueMiddle) {
    const PorridgeArt& art = GetPorridgeArt();
    struct Case {
        const char* name;
        Engine::SpriteRef sprite;
        int width;
        int height;
        bool solidCentre;
    };
    std::vector<Case> cases = {
        {"background", art.background, 540, 960, true},
        {"counter", art.counter, 540, 120, true},
        {"stock pip", art.stockPip, 18, 18, true},
        {"refill badge", art.refillBadge, 80, 36, true},
        {"trash bin", art.trashBin, 90, 110, true},
        {"order bubble", art.orderBubble, 180, 150, true},
        {"panel", art.panel, 440, 520, true},
        {"button", art.button, 260, 90, true},
        {"logo", art.logo, 400, 200, true},
        {"white", art.white, 4, 4, true},
        // The paper bowl is the layer under all others; the toppings sit on parts of it only.
        {"paper bowl", art.bowlLayers[0], 120, 90, true},
    };
    for (size_t i = 0; i < art.sourceTiles.size(); ++i) {
        cases.push_back({"source tile", art.sourceTiles[i], 100, 100, true});
        for (const Engine::SpriteRef& level : art.sourceLevels[i]) {
            cases.push_back({"source level", level, 100, 100, true});
        }
    }
    for (const PorridgeArt::CustomerLook& look : art.customers) {
        cases.push_back({"body", look.body, 150, 220, true});
        cases.push_back({"happy face", look.happyFace, 90, 90, true});
        cases.push_back({"sad face", look.sadFace, 90, 90, true});
    }
    for (const Case& c : cases) {
        // An assert, not an expect: the lines below dereference both the sprite and its texture.
        ASSERT_TRUE(c.sprite && c.sprite->texture) << c.name;
        const Engine::Texture& t = *c.sprite->texture;
        // Within a quarter of the documented size; the background is the whole screen exactly.
        EXPECT_NEAR(t.Width(), c.width, c.width * 0.25f) << c.name;
        EXPECT_NEAR(t.Height(), c.height, c.height * 0.25f) << c.name;
        EXPECT_FLOAT_EQ(c.sprite->pixelsPerUnit, 100.0f) << c.name;
        // The sprite spans the full width of its texture, so it is not a cut-out from a wider
        // sheet.
        EXPECT_EQ(c.sprite->textureRect.width, static_cast<float>(t.Width())) << c.name;
        if (c.solidCentre) {
            EXPECT_EQ(Alpha(t, t.Width() / 2, t.Height() / 2), 255) << c.name;
        }
    }
    // The tolerance in the loop would let a background 405 to 675 wide pass, so the exact size is
    // checked apart.
    EXPECT_EQ(art.background->texture->Width(), 540);
    EXPECT_EQ(art.background->texture->Height(), 960);
    // The chooser card's copies are drawn at the share of the size the card shows them at.
    for (const auto& [card, whole, share] :
         {std::tuple{art.cardPanel, art.panel, PorridgeArt::CARD_PANEL_SIZE},
          std::tuple{art.cardLogo, art.logo, PorridgeArt::CARD_LOGO_SIZE}}) {
        ASSERT_TRUE(card && card->texture);
        // One pixel of slack, because the size times the share need not be a whole number.
        EXPECT_NEAR(card->texture->Width(), whole->texture->Width() * share, 1.0f);
        EXPECT_NEAR(card->texture->Height(), whole->texture->Height() * share, 1.0f);
        EXPECT_EQ(Alpha(*card->texture, card->texture->Width() / 2, card->texture->Height() / 2), 255);
    }
}

TEST(PorridgeArt, PivotsAndPicturesThatMustBeWhole) {
    const PorridgeArt& art = GetPorridgeArt();
    // Content keeps its own copy of the ingredient ids; the pictures are named and ordered by them.
    for (size_t i = 0; i < Game::Ingredient::ALL.size(); ++i) {
        // Pictures are looked up by position, so a reordered ingredient list would put the wrong
        // picture on a source even with all the names present.
        EXPECT_EQ(Game::Ingredient::ALL[i].id, PorridgeArt::INGREDIENT_NAMES[i]);
    }
    for (const PorridgeArt::CustomerLook& look : art.customers) {
        EXPECT_EQ(look.body->pivot, (Engine::Vector2{0.5f, 0.0f}));
        EXPECT_EQ(look.happyFace->pivot, (Engine::Vector2{0.5f, 0.5f}));
    }
    for (const Engine::SpriteRef& layer : art.bowlLayers) {
        // Layers placed at one point line up only if pivot and size agree. The stacking test also
        // needs equal sizes, as it compares masks by index.
        EXPECT_EQ(layer->pivot, art.bowlLayers[0]->pivot);
        EXPECT_EQ(layer->texture->Width(), art.bowlLayers[0]->texture->Width());
        EXPECT_EQ(layer->texture->Height(), art.bowlLayers[0]->texture->Height());
    }
    // A hole anywhere in the background would show the clear colour through it.
    EXPECT_EQ(Count(Solid(*art.background->texture)), 540 * 960);
    const Engine::Texture& white = *art.white->texture;
    for (int y = 0; y < white.Height(); ++y) {
        for (int x = 0; x < white.Width(); ++x) {
            // All four channels are at 255, so the value is the same whatever the channel order.
            EXPECT_EQ(white.GetPixel(x, y), 0xFFFFFFFFu);
        }
    }
}

TEST(PorridgeArt, BowlLayersStackIntoOneBowlWithEachToppingInItsOwnPlace) {
    const PorridgeArt& art = GetPorridgeArt();
    // Mask 0 is the paper bowl, mask 1 the porridge and masks from 2 on are the toppings, in the
    // order of bowlLayers.
    std::vector<std::vector<bool>> masks;
    for (const Engine::SpriteRef& layer : art.bowlLayers) {
        masks.push_back(Solid(*layer->texture));
    }
    const std::vector<bool>& cup = masks[0];
    const std::vector<bool>& porridge = masks[1];
    // The porridge stays inside the cup.
    int spilt = 0;
    for (size_t i = 0; i < cup.size(); ++i) {
        spilt += porridge[i] && !cup[i] ? 1 : 0;
    }
    EXPECT_GT(Count(porridge), 1500);
    EXPECT_EQ(spilt, 0);

    const int width = art.bowlLayers[0]->texture->Width();
    int porridgeBottom = 0;
    for (size_t i = 0; i < porridge.size(); ++i) {
        if (porridge[i]) {
            // Rows count downwards, so the largest row holding porridge is its bottom edge. In a
            // layer 120 wide, index 6050 lies in row 50.
            porridgeBottom = std::max(porridgeBottom, static_cast<int>(i) / width);
        }
    }
    for (size_t a = 2; a < masks.size(); ++a) {
        int area = Count(masks[a]);
        EXPECT_GT(area, 80) << "topping " << a << " is too small to see";
        // Each topping rests on the porridge, not down on the cup's side.
        double centreY = 0.0;
        for (size_t i = 0; i < masks[a].size(); ++i) {
            // Adds up the row of each solid pixel; divided by the area below, this gives the
            // topping's mean row.
            centreY += masks[a][i] ? static_cast<double>(i / width) : 0.0;
        }
        // The area check above doesn't stop the test, so an empty topping gets here and must not
        // divide by zero.
        centreY /= std::max(area, 1);
        EXPECT_LT(centreY, porridgeBottom - 4) << "topping " << a;
        // Starting after a takes each pair once and never compares a topping with itself.
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int shared = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                shared += masks[a][i] && masks[b][i] ? 1 : 0;
            }
            // The overlap must stay under a fifth of the smaller topping: with areas of 400 and
            // 900, 79 shared pixels pass and 80 fail.
            EXPECT_LT(shared, std::min(area, Count(masks[b])) / 5) << "toppings " << a << " and " << b;
        }
    }
}

TEST(PorridgeArt, StockPicturesShowMoreAsTheyFill) {
    const PorridgeArt& art = GetPorridgeArt();
    for (size_t i = 0; i < art.sourceLevels.size(); ++i) {
        const auto& levels = art.sourceLevels[i];
        int previous = 0;
        for (size_t level = 1; level < levels.size(); ++level) {
            int changed = Differing(*levels[level]->texture, *levels[0]->texture);
            // Both pictures are measured against the empty one, level 0. If level 1 changes 300
            // pixels, level 2 must change at least 401, so a level that looks like the one before
            // it fails.
            EXPECT_GT(changed, previous + 100) << "ingredient " << i << " level " << level;
            previous = changed;
        }
        // The plain tile is the same picture as the fullest level, pixel for pixel.
        EXPECT_EQ(Differing(*art.sourceTiles[i]->texture, *levels.back()->texture), 0) << "ingredient " << i;
    }
}

TEST(PorridgeArt, CustomersDifferAndTheirFacesSitOnTheirHeads) {
    const PorridgeArt& art = GetPorridgeArt();
    using Game::Content::Art::HEAD_CENTRE;
    std::vector<Engine::Color> mean;
    for (const PorridgeArt::CustomerLook& look : art.customers) {
        const Engine::Texture& body = *look.body->texture;
        const Engine::Texture& happy = *look.happyFace->texture;
        const Engine::Texture& sad = *look.sadFace->texture;
        Engine::Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = 0; y < body.Height(); ++y) {
            for (int x = 0; x < body.Width(); ++x) {
                Engine::Color c = Engine::Texture::Unpack(body.GetPixel(x, y));
                // Clear and faint pixels are left out, or the empty space round the figure would
                // pull the mean colour of each customer towards the same value.
                if (c.a > 0.5f) {
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
                    ++n;
                }
            }
        }
        // A body without a solid pixel would give 0 / 0 here, and the resulting NaN fails the
        // distance check below, since NaN is greater than nothing.
        mean.push_back({sum.r / n, sum.g / n, sum.b / n, 1.0f});

        // Away from the features, the face picture is the body's head pixel for pixel.
        int left = static_cast<int>(HEAD_CENTRE.x) - happy.Width() / 2;
        // The face's corner in body pixels when it is centred on the head: a face 90 high on a
        // centre at y 75 would start at row 30.
        int top = static_cast<int>(HEAD_CENTRE.y) - happy.Height() / 2;
        int mismatched = 0;
        // Only the top 12 rows are compared, as the eyes and mouth further down are not part of
        // the body picture.
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < happy.Width(); ++x) {
                // Pixels on the soft edge of the face are skipped: they are partly clear, while
                // the body may have something else drawn behind them.
                if (Alpha(happy, x, y) == 255 &&
                    !Close(happy.GetPixel(x, y), body.GetPixel(left + x, top + y))) {
                    ++mismatched;
                }
            }
        }
        EXPECT_EQ(mismatched, 0);
        // The moods differ where the mouth and eyes are.
        EXPECT_GT(Differing(happy, sad), 150);
    }
    for (size_t a = 0; a < mean.size(); ++a) {
        for (size_t b = a + 1; b < mean.size(); ++b) {
            // The distance is the sum over the three channels, so small differences add up: 0.06,
            // 0.05 and 0.06 make 0.17 and pass.
            float d = std::fabs(mean[a].r - mean[b].r) + std::fabs(mean[a].g - mean[b].g) +
                      std::fabs(mean[a].b - mean[b].b);
            EXPECT_GT(d, 0.15f) << "customers " << a << " and " << b;
        }
    }
}

TEST(PorridgeArt, DrawingTwiceGivesTheSamePixels) {
    using namespace Game::Content;
    // Each drawing gets two canvases of its own, so state carried over from the first call, or an
    // unseeded random number, would show as a difference.
    auto same = [](auto draw, int w, int h) {
        Canvas a(w, h);
        Canvas b(w, h);
        draw(a);
        draw(b);
        return Differing(*a.ToTexture("a"), *b.ToTexture("b")) == 0;
    };
    EXPECT_TRUE(same(Art::Counter, Art::SCREEN_WIDTH, Art::COUNTER_HEIGHT));
    // Drawings that need more than a canvas are wrapped, because same passes nothing else.
    EXPECT_TRUE(same([](Canvas& c) { Art::SourceTile(c, 4, 3); }, Art::TILE_SIZE, Art::TILE_SIZE));
    EXPECT_TRUE(same([](Canvas& c) { Art::BowlLayer(c, 1); }, Art::BOWL_WIDTH, Art::BOWL_HEIGHT));
}

} // namespace
