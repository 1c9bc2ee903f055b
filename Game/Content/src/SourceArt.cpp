/*
 * Paints the stock tile of an ingredient and the single layers of a full bowl. SourceTile clamps
 * the level, lays down the tinted tile, then picks a drawing routine by ingredient index; the
 * routine turns the level into a count, a height or a set of positions. BowlLayer takes no level
 * and places its layers at one shared rim. Coordinates are fixed, with y growing downward, and
 * later calls paint over earlier ones, so the order of the statements is part of the picture.
 * Nothing but constant tables is kept between calls.
 */
#include "SourceArt.h"

#include "ArtKit.h"

namespace Game::Content::Art {

namespace {

// Indices in Ingredient::ALL.
enum Kind { PAPER_BOWL, LUGAW, EGG, CHILI_OIL, GARLIC, KALAMANSI, MEAT };

// The one anchor for the bowl's layers; x = 60 is the middle of BOWL_WIDTH, 120.
constexpr Vector2 BOWL_RIM{60.0f, 36.0f};

// A pastel tile behind each source, tinted after its ingredient so the row reads at a glance.
void TileBase(Canvas& c, const Color& accent) {
    RoundRect tile = RoundRect::FromCorners(6.0f, 5.0f, 94.0f, 93.0f, 18.0f);
    c.Shadow(tile, {0.0f, 3.0f}, 3.0f, SHADOW);
    c.Outline(tile, 3.0f, OUTLINE);
    c.Fill(tile, Linear::Vertical(5.0f, Shade(accent, 1.82f), 93.0f, Shade(accent, 1.58f)));
    c.InnerShade(tile, {0.0f, -5.0f}, 3.0f, WithAlpha(Shade(accent, 0.7f), 0.35f));
    c.Soft(RoundRect::FromCorners(16.0f, 11.0f, 84.0f, 16.0f, 3.0f), 1.5f, Hex(0xFFFFFF, 0.6f));
}

// A round plate seen from above and in front.
void Plate(Canvas& c, Vector2 at, float rx, float ry, const Color& rimColour) {
    Ellipse plate{at, rx, ry};
    c.Shadow(plate, {0.0f, 3.0f}, 3.0f, SHADOW);
    Toon(c, plate, Linear::Vertical(at.y - ry, WHITE, at.y + ry, Hex(0xDCE2EA)), 2.5f);
    // The rim line is inset less vertically than horizontally to follow the flattened ellipse: a
    // 40 by 17 plate gets a ring of 36.5 by 15.2.
    c.Stroke(Ellipse{at, rx - 3.5f, ry - 1.8f}, 2.5f, rimColour);
    c.Fill(Ellipse{at + Vector2{0.0f, 1.0f}, rx * 0.68f, ry * 0.62f}, Hex(0xE9EDF2));
}

// The stack grows upward by 9 units a cup, so level 3 puts the cups at y = 54, 45 and 36, the
// upper ones painted over the lower. An empty stock leaves only a faint ring on the tile.
void CupStack(Canvas& c, int level) {
    if (level == 0) {
        c.Stroke(Ellipse{{50.0f, 80.0f}, 27.0f, 6.0f}, 2.5f, Hex(0x3A2820, 0.25f));
        return;
    }
    for (int i = 0; i < level; ++i) {
        PaperCup(c, CupGeometry{{50.0f, 54.0f - 9.0f * static_cast<float>(i)}, 0.52f});
    }
}

void Pot(Canvas& c, int level) {
    Vector2 rim{50.0f, 42.0f};
    Ellipse rimShape{rim, 37.0f, 11.0f};
    RoundRect body = RoundRect::FromCorners(15.0f, 42.0f, 85.0f, 86.0f, 13.0f);
    Union handles{Capsule{{8.0f, 52.0f}, {18.0f, 52.0f}, 4.0f},
                  Capsule{{82.0f, 52.0f}, {92.0f, 52.0f}, 4.0f}};
    Linear steel{{15.0f, 0.0f}, {85.0f, 0.0f}, Hex(0xC9D3DC), Hex(0x74828F)};
    c.Shadow(body, {0.0f, 3.0f}, 3.0f, SHADOW);
    // Outlined as one union, so that no outline is drawn along the seams between body, rim and
    // handles.
    c.Outline(Union{Union{body, rimShape}, handles}, 3.0f, OUTLINE);
    c.Fill(handles, Hex(0x59636D));
    // Filled after the handles because it hides their inner ends: the left one reaches x = 22,
    // while the body starts at 15.
    c.Fill(Union{body, rimShape}, steel);
    c.Soft(Capsule{{26.0f, 58.0f}, {26.0f, 78.0f}, 2.5f}, 1.5f, Hex(0xFFFFFF, 0.7f));
    // The band's rectangle is wider than the pot and relies on the intersection to trim it to the
    // body.
    c.Fill(Intersect{body, RoundRect::FromCorners(0.0f, 66.0f, 100.0f, 70.0f, 0.0f)}, Hex(0x5F6B76, 0.6f));
    Ellipse inside{rim + Vector2{0.0f, 1.0f}, 33.0f, 8.5f};
    c.Fill(inside, Linear::Vertical(rim.y - 8.0f, Hex(0x36404A), rim.y + 9.0f, Hex(0x6A7682)));
    if (level > 0) {
        // Lower stock leaves more of the pot's dark inside showing at the back.
        float sink = static_cast<float>(MAX_LEVEL - level) * 3.2f;
        // The sink is 0 at level 3, 3.2 at level 2 and 6.4 at level 1. Clipping to the inside
        // keeps the lowered surface from spilling over the pot's front.
        Intersect porridge{inside, Ellipse{rim + Vector2{0.0f, 1.5f + sink}, 33.0f, 8.5f}};
        c.Fill(porridge, Radial{rim + Vector2{-8.0f, sink}, 34.0f, PORRIDGE, PORRIDGE_SHADE});
        // The seed is the same at every level; the grains move down with the surface through sink
        // and are clipped to the porridge.
        Scatter rnd(5);
        for (int i = 0; i < 16; ++i) {
            Vector2 p = rim + Vector2{rnd.Range(-26.0f, 26.0f), rnd.Range(-2.0f, 5.0f) + sink};
            c.Fill(Intersect{Ellipse{p, 2.0f, 1.0f, rnd.Range(-0.5f, 0.5f)}, porridge}, Hex(0xFFFDF4));
        }
        // One wisp per level, at x = 34, 49 and 64, each with a different fifth argument so they
        // are not drawn alike.
        for (int i = 0; i < level; ++i) {
            Steam(c, {34.0f + 15.0f * static_cast<float>(i), 36.0f}, 26.0f, 5.0f,
                  1.3f * static_cast<float>(i), 0.75f);
        }
    }
    // Stroked after the porridge so its edge does not cover the line.
    c.Stroke(inside, 1.5f, Hex(0x2C3540, 0.8f));
    // The ladle leans on the rim.
    Capsule ladle{{60.0f, 42.0f}, {80.0f, 12.0f}, 3.5f};
    Toon(c, ladle, Linear{{60.0f, 0.0f}, {84.0f, 0.0f}, Hex(0xB07A48), Hex(0x7C4E28)}, 2.2f);
}

void EggPlate(Canvas& c, int level) {
    Plate(c, {50.0f, 66.0f}, 40.0f, 17.0f, Hex(0xF2A541));
    static const Vector2 ONE[] = {{50.0f, 61.0f}};
    static const Vector2 TWO[] = {{34.0f, 61.0f}, {66.0f, 61.0f}};
    static const Vector2 THREE[] = {{31.0f, 56.0f}, {69.0f, 56.0f}, {50.0f, 70.0f}};
    // Each table holds exactly as many spots as its level, so level must not exceed 3. Level 0
    // also selects THREE, but the loop then reads nothing. In THREE the front egg comes last, to
    // overlap the two behind.
    const Vector2* spots = level == 1 ? ONE : level == 2 ? TWO : THREE;
    for (int i = 0; i < level; ++i) {
        EggHalf(c, spots[i], 1.18f, -0.12f + 0.12f * static_cast<float>(i));
    }
}

void ChiliJar(Canvas& c, int level) {
    RoundRect jar = RoundRect::FromCorners(26.0f, 26.0f, 74.0f, 90.0f, 13.0f);
    RoundRect inner = RoundRect::FromCorners(30.0f, 30.0f, 70.0f, 86.0f, 10.0f);
    Ellipse mouth{{50.0f, 27.0f}, 22.0f, 6.0f};
    c.Shadow(jar, {0.0f, 3.0f}, 3.0f, SHADOW);
    // The spoon stands in the jar, behind its front glass.
    Capsule spoon{{58.0f, 60.0f}, {70.0f, 8.0f}, 3.0f};
    Toon(c, spoon, Hex(0xD7DEE5), 2.2f);
    c.Outline(Union{jar, mouth}, 3.0f, OUTLINE);
    c.Fill(Union{jar, mouth}, Hex(0xE4F3F6));
    if (level > 0) {
        // The surface stands at y = 69, 52 and 35 for levels 1 to 3, within an inner glass that
        // runs from 30 to 86.
        float top = 86.0f - 17.0f * static_cast<float>(level);
        Intersect oil{inner, HalfPlane{{0.0f, top}, {0.0f, -1.0f}}};
        c.Fill(oil, Linear::Vertical(top, Hex(0xF26A22), 86.0f, Hex(0xB8260F)));
        Scatter rnd(31);
        // Gives 15, 20 or 25 flakes, so a taller column of oil does not look sparser. Centres
        // start 3 units below the surface, and the intersection trims those at the glass.
        for (int i = 0; i < 10 + 5 * level; ++i) {
            Vector2 p{rnd.Range(32.0f, 68.0f), rnd.Range(top + 3.0f, 85.0f)};
            c.Fill(Intersect{Ellipse{p, 2.2f, 1.4f, rnd.Range(0.0f, PI)}, oil}, Hex(0x8A1208));
        }
        c.Fill(Ellipse{{50.0f, top}, 19.5f, 3.5f}, Hex(0xFF9A45));
        c.Fill(Ellipse{{44.0f, top - 0.5f}, 6.0f, 1.2f}, Hex(0xFFE0B0, 0.8f));
    } else {
        // An empty jar keeps a thin translucent residue, the 4 units from y = 82 to the inner
        // bottom at 86.
        c.Fill(Intersect{inner, HalfPlane{{0.0f, 82.0f}, {0.0f, -1.0f}}}, Hex(0xC23A18, 0.45f));
    }
    c.Fill(Ellipse{{50.0f, 27.0f}, 18.0f, 4.0f}, Hex(0x9FB4BA, 0.5f));
    c.Stroke(mouth, 2.0f, Hex(0x7E979E));
    // Glass glints.
    c.Soft(Capsule{{35.0f, 40.0f}, {35.0f, 74.0f}, 2.5f}, 1.2f, Hex(0xFFFFFF, 0.75f));
    c.Soft(Capsule{{64.0f, 44.0f}, {64.0f, 52.0f}, 1.5f}, 1.0f, Hex(0xFFFFFF, 0.6f));
    // The pepper the oil is made of leans on the jar, as one lies in the bowl.
    ChiliPepper(c, {33.0f, 82.0f}, 1.15f, -0.35f);
}

void GarlicBowl(Canvas& c, int level) {
    Vector2 rim{50.0f, 54.0f};
    Ellipse rimShape{rim, 37.0f, 11.0f};
    // The half plane keeps the part of the ellipse below the rim, giving a bowl with its bottom at
    // y = 88.
    Intersect body{Ellipse{rim, 37.0f, 34.0f}, HalfPlane{rim, {0.0f, -1.0f}}};
    Union bowl{rimShape, body};
    c.Shadow(bowl, {0.0f, 3.0f}, 3.0f, SHADOW);
    c.Outline(bowl, 3.0f, OUTLINE);
    c.Fill(bowl, Linear{{13.0f, 0.0f}, {87.0f, 0.0f}, Hex(0xD9824E), Hex(0x95492A)});
    // Subtracting the flatter ellipse from the taller one leaves a curved stripe, about y = 75 to
    // 80 at the middle, thinning towards the sides.
    c.Fill(Intersect{body, Subtract{Ellipse{rim + Vector2{0.0f, 4.0f}, 40.0f, 22.0f},
                                    Ellipse{rim + Vector2{0.0f, 4.0f}, 40.0f, 17.0f}}},
           Hex(0xF3D29A));
    Ellipse inside{rim + Vector2{0.0f, 1.0f}, 33.0f, 8.5f};
    c.Fill(inside, Linear::Vertical(rim.y - 8.0f, Hex(0x5E2E18), rim.y + 9.0f, Hex(0x8A4A2A)));
    if (level > 0) {
        float heap = 5.0f + 6.0f * static_cast<float>(level);
        // The heap is 11, 17 or 23 high, so its top lies at y = 45, 39 or 33. Only the dome's
        // upper half is used; the union with the inside fills the opening below it.
        Union mound{inside,
                    Intersect{Ellipse{rim + Vector2{0.0f, 2.0f}, 31.0f, heap}, HalfPlane{rim, {0.0f, 1.0f}}}};
        c.Fill(mound, Linear::Vertical(rim.y - heap, Hex(0xE9B450), rim.y + 8.0f, Hex(0xB9742A)));
        GarlicBits(c, rim + Vector2{0.0f, 2.0f - heap * 0.45f}, 26.0f, heap * 0.55f + 3.0f, 3.6f,
                   14 + 8 * level, 71u + static_cast<uint32_t>(level));
    }
    // Front lip over the heap.
    c.Fill(Intersect{Subtract{rimShape, inside}, HalfPlane{rim, {0.0f, -1.0f}}}, Hex(0xC8703F));
    c.Stroke(Intersect{rimShape, HalfPlane{rim, {0.0f, 1.0f}}}, 1.2f, Hex(0xF6C79A, 0.7f));
}

void KalamansiDish(Canvas& c, int level) {
    Plate(c, {50.0f, 68.0f}, 40.0f, 16.0f, Hex(0x6DBB48));
    // The levels add up: each keeps the fruit of the one before. The first moves from the middle
    // to the left once a second needs room, and the cut half is painted last, in front.
    if (level >= 1) {
        KalamansiWhole(c, level == 1 ? Vector2{50.0f, 58.0f} : Vector2{34.0f, 56.0f}, 1.35f, -0.2f);
    }
    if (level >= 2) {
        KalamansiWhole(c, {66.0f, 54.0f}, 1.3f, 0.3f);
    }
    if (level >= 3) {
        KalamansiHalf(c, {50.0f, 70.0f}, 1.35f, -0.1f);
    }
}

void MeatPlate(Canvas& c, int level) {
    Plate(c, {50.0f, 66.0f}, 40.0f, 17.0f, Hex(0xC0704A));
    // Pieces shown for each level, indexed directly, so it needs an entry for every level up to
    // MAX_LEVEL.
    static const int PIECES[] = {0, 2, 4, 5};
    if (level > 0) {
        MeatPieces(c, {50.0f, 58.0f}, 1.7f, PIECES[level], 9u);
    }
}

} // namespace

void SourceTile(Canvas& c, int ingredient, int level) {
    // One accent per ingredient, in the order of Kind. The table is indexed before the switch, so
    // ingredient must be 0 to 6; the default case does not cover other values.
    static const Color ACCENTS[] = {Hex(0x5BB8C0), Hex(0xE8C36A), Hex(0xF2A541), Hex(0xE8573A),
                                    Hex(0xE0A845), Hex(0x7CC04E), Hex(0xB8714A)};
    // The routines below use the level as a table index and a loop count and do not check it
    // themselves.
    level = std::clamp(level, 0, MAX_LEVEL);
    TileBase(c, ACCENTS[ingredient]);
    switch (ingredient) {
    case PAPER_BOWL:
        CupStack(c, level);
        break;
    case LUGAW:
        Pot(c, level);
        break;
    case EGG:
        EggPlate(c, level);
        break;
    case CHILI_OIL:
        ChiliJar(c, level);
        break;
    case GARLIC:
        GarlicBowl(c, level);
        break;
    case KALAMANSI:
        KalamansiDish(c, level);
        break;
    case MEAT:
        MeatPlate(c, level);
        break;
    default:
        break;
    }
}

// Every layer uses the same rim position and scale 1, so layers drawn separately line up when
// stacked. Indices other than the cup and the porridge go to Topping unchanged.
void BowlLayer(Canvas& c, int ingredient) {
    CupGeometry cup{BOWL_RIM, 1.0f};
    switch (ingredient) {
    case PAPER_BOWL:
        PaperCup(c, cup);
        break;
    case LUGAW:
        PorridgeInCup(c, cup);
        break;
    default:
        Topping(c, ingredient, BOWL_RIM, 1.0f);
        break;
    }
}

} // namespace Game::Content::Art
