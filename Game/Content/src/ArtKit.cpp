/*
 * Draws the cup, its porridge, the toppings, steam and title letters from simple shapes, painted
 * back to front on the caller's Canvas. Sizes and offsets are mostly written for scale 1 and
 * multiplied by the scale, with a floor under thin lines so that they survive in small pictures. A
 * full cup needs PaperCup, then PorridgeInCup with the same CupGeometry, then Topping with that
 * cup's rim and scale, because each paints over the one before. Scattered details come from a
 * Scatter with a chosen seed, so the same arguments give the same picture, and adding or
 * reordering its draws rearranges what follows. Lettering paints nothing itself: it returns
 * strokes for the caller to fill.
 */
#include "ArtKit.h"

#include <cstring>

namespace Game::Content::Art {

namespace {

// Rotates an offset about the origin. As y runs down the picture, a positive angle turns clockwise
// on screen: (1, 0) turned by a quarter turn becomes (0, 1), which points down.
Vector2 Turn(Vector2 p, float angle) {
    float s = std::sin(angle);
    float co = std::cos(angle);
    return {p.x * co - p.y * s, p.x * s + p.y * co};
}

// A lumpy round outline: a circle whose radius wobbles, for bits and chunks that should not look
// machine-made.
Polygon Lump(Vector2 at, float radius, int corners, float wobble, Scatter& rnd) {
    // Takes one draw for the start angle and one for each corner, so a change to `corners` also
    // moves every later lump that shares `rnd`. The wobble is subtracted from the radius, which
    // makes `radius` the outer limit rather than the average.
    Polygon p;
    float start = rnd.Range(0.0f, 2.0f * PI);
    for (int i = 0; i < corners; ++i) {
        float a = start + 2.0f * PI * static_cast<float>(i) / static_cast<float>(corners);
        float r = radius * (1.0f - wobble * rnd.Next());
        p.points.push_back(at + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return p;
}

} // namespace

// The outline runs from the left rim end down to the foot, along it and up to the right rim end.
// It has only a straight edge between the rim ends, so PaperCup joins it with the Rim() ellipse to
// get the whole silhouette.
Polygon CupGeometry::Body() const {
    float s = scale;
    float bottomHalf = 37.0f * s;
    float drop = DROP * s;
    float top = RIM_X * s;
    Polygon p;
    // Left side, slightly bellied, from the rim down to the foot.
    Append(p.points, CubicCurve(rim + Vector2{-top, 0.0f}, rim + Vector2{-top + 2.0f * s, drop * 0.45f},
                                rim + Vector2{-bottomHalf - 6.0f * s, drop * 0.8f},
                                rim + Vector2{-bottomHalf, drop}, 8));
    // The foot: the front half of a flat ellipse.
    for (int i = 1; i < 12; ++i) {
        // The angle falls from PI to 0, where the sine is positive, so the points bulge downwards:
        // halfway along, the foot is 44 + 6 = 50 units below the rim at scale 1. The loop leaves
        // out both ends because the side curves already supply the foot's corners.
        float a = PI - PI * static_cast<float>(i) / 12.0f;
        p.points.push_back(rim + Vector2{std::cos(a) * bottomHalf, drop + std::sin(a) * 6.0f * s});
    }
    Append(p.points,
           CubicCurve(rim + Vector2{bottomHalf, drop}, rim + Vector2{bottomHalf + 6.0f * s, drop * 0.8f},
                      rim + Vector2{top - 2.0f * s, drop * 0.45f}, rim + Vector2{top, 0.0f}, 8));
    return p;
}

void PaperCup(Canvas& c, const CupGeometry& cup) {
    float s = cup.scale;
    Polygon body = cup.Body();
    Ellipse rim = cup.Rim();
    Union silhouette{body, rim};

    // The ground shadow and outline go down first, so that the fills cover their inner parts.
    // Outlining the union rather than each shape keeps a dark line from crossing the cup where
    // body and rim meet.
    c.Soft(Ellipse{{cup.rim.x + 4.0f * s, cup.Bottom()}, 44.0f * s, 6.0f * s}, 4.0f * s, SHADOW);
    c.Outline(silhouette, Line(s), OUTLINE);
    c.Fill(body, Linear{cup.rim + Vector2{-40.0f * s, 0.0f}, cup.rim + Vector2{50.0f * s, 0.0f}, WHITE,
                        Hex(0xD9DFE7)});
    // A teal band round the middle, curved like the rim.
    Ellipse bandTop{cup.rim + Vector2{0.0f, 2.0f * s}, 62.0f * s, 22.0f * s};
    // Both ellipses share a centre and a width and differ only in height, so the band between them
    // is widest in the middle and narrows towards the sides. At scale 1 it spans 24 to 32 units
    // below the rim's centre there.
    Ellipse bandBottom{cup.rim + Vector2{0.0f, 2.0f * s}, 62.0f * s, 30.0f * s};
    c.Fill(Intersect{body, Intersect{Subtract{bandBottom, bandTop}, HalfPlane{cup.rim, {0.0f, -1.0f}}}},
           Linear{cup.rim + Vector2{-40.0f * s, 0.0f}, cup.rim + Vector2{50.0f * s, 0.0f}, TEAL,
                  Shade(TEAL, 0.75f)});
    // Shade on the far side and a gloss stripe on the near one give it roundness.
    c.InnerShade(body, {-9.0f * s, 0.0f}, 5.0f * s, Hex(0x8C98A8, 0.35f));
    c.Soft(
        Capsule{cup.rim + Vector2{-38.0f * s, 17.0f * s}, cup.rim + Vector2{-32.0f * s, 37.0f * s}, 2.5f * s},
        1.5f * s, Hex(0xFFFFFF, 0.9f));

    // The rim hides the straight top of the body, and the smaller inside ellipse then leaves a
    // white lip, 54 - 49 = 5 units wide at the sides. The inside darkens towards the back.
    c.Fill(rim, WHITE);
    c.Fill(cup.Inside(),
           Linear::Vertical(cup.rim.y - 11.0f * s, Hex(0xB9C2CD), cup.rim.y + 13.0f * s, Hex(0xEEF1F5)));
    c.Stroke(cup.Inside(), std::max(1.0f, 1.4f * s), Hex(0x8E99A6, 0.8f));
    c.Stroke(rim, std::max(1.0f, 1.0f * s), Hex(0xC5CCD6, 0.6f));
}

void PorridgeInCup(Canvas& c, const CupGeometry& cup) {
    float s = cup.scale;
    Ellipse inside = cup.Inside();
    // The second ellipse heaps the porridge above the cup's opening: its top is 2.5 + 11.5 = 14
    // units above the rim's centre, against 11.5 for the inside, yet still within the rim's 16.
    Union porridge{inside, Ellipse{cup.rim + Vector2{0.0f, -2.5f * s}, 46.0f * s, 11.5f * s}};

    c.Fill(porridge, Radial{cup.rim + Vector2{-10.0f * s, -3.0f * s}, 50.0f * s, PORRIDGE, PORRIDGE_SHADE});
    c.InnerShade(porridge, {0.0f, 4.0f * s}, 3.0f * s, Hex(0xD6B470, 0.45f));
    // Rice grains: a soft shadow under each, the grain over it.
    Scatter rnd(17);
    for (int i = 0; i < 52; ++i) {
        // The square root spreads the grains evenly over the ellipse; a plain random radius would
        // crowd them in the middle. The draws do not depend on the scale, so a cup has the same
        // grains at any size.
        float a = rnd.Range(0.0f, 2.0f * PI);
        float r = std::sqrt(rnd.Next());
        Vector2 at = cup.rim + Vector2{std::cos(a) * r * 43.0f * s, std::sin(a) * r * 10.5f * s - 1.0f * s};
        float angle = rnd.Range(-0.6f, 0.6f);
        c.Fill(Ellipse{at + Vector2{0.4f * s, 0.6f * s}, 2.4f * s, 1.3f * s, angle}, Hex(0xE2C27F, 0.55f));
        c.Fill(Ellipse{at, 2.2f * s, 1.1f * s, angle}, Hex(0xFFFDF4));
    }
    c.Soft(Ellipse{cup.rim + Vector2{-20.0f * s, -3.0f * s}, 12.0f * s, 2.5f * s, -0.08f}, 1.5f * s,
           Hex(0xFFFFFF, 0.7f));
    // The front lip stays in front of the porridge.
    Ellipse rim = cup.Rim();
    // HalfPlane keeps the side its normal points away from, so an upward normal leaves the front
    // half of the ring between rim and opening.
    Intersect lip{Subtract{rim, inside}, HalfPlane{cup.rim, {0.0f, -1.0f}}};
    c.Fill(lip, WHITE);
    // A thin porridge-coloured edge, 0.7 units wide, lying on the lip. It has to follow the lip's
    // white fill, which would cover it.
    c.Fill(Intersect{Subtract{Grown{inside, 0.7f * s}, inside}, HalfPlane{cup.rim, {0.0f, -1.0f}}},
           Hex(0xD9C08A, 0.9f));
}

void EggHalf(Canvas& c, Vector2 at, float scale, float angle) {
    float s = scale;
    // The back sits 2.5 units below the cut face, so the white shows beneath it and not above: at
    // scale 1 and no tilt the back reaches 13.5 down against the face's 9, but only 8.5 up against
    // 9.
    Ellipse back{at + Turn({0.0f, 2.5f * s}, angle), 15.0f * s, 11.0f * s, angle};
    Ellipse face{at, 14.0f * s, 9.0f * s, angle};
    c.Shadow(back, {1.5f * s, 2.5f * s}, 2.0f * s, SHADOW);
    c.Outline(Union{back, face}, Line(s, 2.2f), OUTLINE);
    c.Fill(back, Linear{at + Vector2{0.0f, -2.0f * s}, at + Vector2{0.0f, 13.0f * s}, Hex(0xFBF7EE),
                        Hex(0xD8D0C0)});
    c.Fill(face, Hex(0xFFFEF9));
    c.Stroke(face, std::max(1.0f, 1.0f * s), Hex(0xD9D2C4));
    Vector2 yolkAt = at + Turn({1.0f * s, 0.0f}, angle);
    Ellipse yolk{yolkAt, 7.0f * s, 5.6f * s, angle};
    c.Fill(Grown{yolk, 1.0f * s}, Hex(0xE7A12A));
    // The yolk's place turns with the egg, but the offsets of its gradient and glint do not, so
    // the light keeps coming from the upper left at any tilt.
    c.Fill(yolk, Radial{yolkAt + Vector2{-2.0f * s, -1.5f * s}, 8.0f * s, Hex(0xFFD760), Hex(0xF59A10)});
    c.Soft(Ellipse{yolkAt + Vector2{-2.5f * s, -2.0f * s}, 2.2f * s, 1.3f * s, angle}, 0.8f * s,
           Hex(0xFFFFFF, 0.85f));
}

void ChiliPepper(Canvas& c, Vector2 at, float scale, float angle) {
    float s = scale;
    // The centre line runs from the stem end (left) to the curled tip (right); the body tapers along it.
    const int steps = 10;
    std::vector<Vector2> top;
    std::vector<Vector2> bottom;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // The centre line sags in the middle and lifts at the tip, since the sine passes PI and
        // turns negative: at scale 1 its height goes from -1 through about 1.5 to about -1.8 (y
        // down).
        Vector2 centre{(-11.0f + 23.0f * t) * s, (2.5f * std::sin(t * PI * 1.1f) - 1.0f) * s};
        // Half the thickness falls from 5.2 units at the stem to 0.6 at the tip. The squared `t`
        // keeps the body full for longer and tapers it mostly near the end.
        float half = (4.6f * (1.0f - t * t) + 0.6f) * s;
        top.push_back(at + Turn(centre + Vector2{0.0f, -half}, angle));
        bottom.push_back(at + Turn(centre + Vector2{0.0f, half}, angle));
    }
    Polygon body;
    Append(body.points, top);
    // The lower edge is added backwards so that the outline goes round once; in forward order it
    // would cross itself.
    body.points.insert(body.points.end(), bottom.rbegin(), bottom.rend());
    c.Shadow(body, {1.0f * s, 2.0f * s}, 1.5f * s, SHADOW);
    c.Outline(body, Line(s, 2.0f), OUTLINE);
    c.Fill(body,
           Linear{at + Vector2{0.0f, -5.0f * s}, at + Vector2{0.0f, 5.0f * s}, Hex(0xFF6236), Hex(0xC0200E)});
    // A long glint along its back: the pepper is glossy, whatever its colour looks like.
    c.Fill(Capsule{at + Turn(Vector2{-7.0f, -2.6f} * s, angle), at + Turn(Vector2{4.0f, -1.4f} * s, angle),
                   1.2f * s},
           Hex(0xFFF0E6));
    // The green cap and stem at the wide end.
    Vector2 capAt = at + Turn(Vector2{-11.5f, -1.0f} * s, angle);
    Toon(c, Ellipse{capAt, 2.4f * s, 4.4f * s, angle}, Hex(0x4E9A30), Line(s, 1.4f));
    Toon(c, Capsule{capAt, capAt + Turn(Vector2{-4.5f, -2.5f} * s, angle), 1.1f * s}, Hex(0x3C7A24),
         Line(s, 1.2f));
}

void ChiliOilDrizzle(Canvas& c, Vector2 at, float scale, uint32_t seed) {
    float s = scale;
    Scatter rnd(seed);
    // A thin pool of oil, with a whole chili lying in it: the pepper's shape tells it from the other
    // toppings where its red does not (to a colour-blind player red, brown and gold look alike).
    struct Blob {
        Vector2 at;
        float rx;
        float ry;
    };
    const Blob blobs[] = {
        {{-9.0f, 2.0f}, 5.0f, 2.4f}, {{0.0f, 3.0f}, 7.0f, 2.6f}, {{9.0f, 1.5f}, 5.0f, 2.3f}};
    // All the dark rims come before any of the oil, so the overlapping blobs merge into one pool.
    // Drawn blob by blob, a rim would cut across its neighbour.
    for (const Blob& b : blobs) {
        c.Fill(Ellipse{at + b.at * s, (b.rx + 1.2f) * s, (b.ry + 1.0f) * s}, Hex(0x8E1E0C, 0.85f));
    }
    for (const Blob& b : blobs) {
        c.Fill(Ellipse{at + b.at * s, b.rx * s, b.ry * s}, Hex(0xE8501E, 0.9f));
    }
    for (int i = 0; i < 6; ++i) {
        // The members of a braced list are evaluated left to right, so x takes its draw before y.
        // Two plain function arguments would have no such fixed order, and the specks could differ
        // between compilers.
        Vector2 p = at + Vector2{rnd.Range(-13.0f, 13.0f), rnd.Range(1.5f, 4.5f)} * s;
        c.Fill(Ellipse{p, 1.0f * s, 0.7f * s, rnd.Range(0.0f, PI)}, Hex(0x6A0E06));
    }
    ChiliPepper(c, at + Vector2{0.5f, -1.5f} * s, s, -0.12f);
}

// `rx`, `ry` and `bitSize` are in pixels, not units of a scale, so a caller drawing at a scale
// multiplies them itself, as Topping does.
void GarlicBits(Canvas& c, Vector2 at, float rx, float ry, float bitSize, int count, uint32_t seed) {
    std::vector<Polygon> bits;
    Scatter rnd(seed);
    for (int i = 0; i < count; ++i) {
        float a = rnd.Range(0.0f, 2.0f * PI);
        float r = std::sqrt(rnd.Next());
        Vector2 p = at + Vector2{std::cos(a) * r * rx, std::sin(a) * r * ry};
        bits.push_back(Lump(p, bitSize * rnd.Range(0.8f, 1.15f), 6, 0.35f, rnd));
    }
    // Pale flakes with thin dark edges, the lightest topping in the bowl: a speckle that reads by its
    // lightness and its many small bits, not by its gold.
    float line = std::max(1.0f, bitSize * 0.36f);
    // Outlines for the whole heap come first, so no flake's dark edge is drawn over a neighbour's
    // pale face.
    for (const Polygon& b : bits) {
        c.Outline(b, line, Hex(0x6A4418));
    }
    for (size_t i = 0; i < bits.size(); ++i) {
        Box box = bits[i].Bounds();
        // Every fourth flake, starting with the first, is browner: of 18 these are numbers 0, 4,
        // 8, 12 and 16.
        bool toasty = i % 4 == 0;
        c.Fill(bits[i], Linear{{box.x0, box.y0},
                               {box.x1, box.y1},
                               toasty ? Hex(0xFBE3A2) : Hex(0xFFFAE6),
                               toasty ? Hex(0xD9A040) : Hex(0xF2D58E)});
    }
}

void KalamansiHalf(Canvas& c, Vector2 at, float scale, float angle) {
    float s = scale;
    Ellipse rind{at, 12.0f * s, 11.0f * s, angle};
    // Shifting the face up and to the left leaves an uneven rind: at scale 1 and no tilt about 3
    // units show at the right and bottom, 1 at the left and top.
    Ellipse face{at + Turn({-1.0f * s, -1.0f * s}, angle), 10.0f * s, 9.0f * s, angle};
    c.Shadow(rind, {1.5f * s, 2.5f * s}, 2.0f * s, SHADOW);
    Toon(c, rind, Radial{at + Vector2{3.0f * s, 3.0f * s}, 14.0f * s, Hex(0x6CBF3E), Hex(0x2F7A24)},
         Line(s, 2.2f));
    c.Fill(face, Hex(0xF4F2C4));
    Vector2 centre = face.c;
    Ellipse pulp{centre, 8.0f * s, 7.2f * s, angle};
    c.Fill(pulp, Radial{centre, 8.0f * s, Hex(0xF3F59C), Hex(0xC9DE55)});
    // Segment walls, from the pith in the middle outwards.
    Strokes walls;
    walls.r = std::max(0.5f, 0.55f * s);
    // The walls stand 45 degrees apart, and the extra 0.2 radians keeps them off the fruit's own
    // axes. Each end is worked out on the untilted pulp ellipse and then turned, so the walls meet
    // its edge at any angle.
    for (int i = 0; i < 8; ++i) {
        float a = 2.0f * PI * static_cast<float>(i) / 8.0f + 0.2f;
        walls.lines.push_back(
            {centre, centre + Turn({std::cos(a) * 8.0f * s, std::sin(a) * 7.2f * s}, angle)});
    }
    c.Fill(walls, Hex(0xFBFAE0));
    c.Fill(Circle{centre, 1.4f * s}, Hex(0xFBFAE0));
    c.Stroke(face, std::max(1.0f, 1.0f * s), Hex(0x4E9A30));
    c.Soft(Ellipse{centre + Vector2{-3.0f * s, -3.0f * s}, 2.5f * s, 1.2f * s, -0.6f}, 0.8f * s,
           Hex(0xFFFFFF, 0.8f));
}

void KalamansiWhole(Canvas& c, Vector2 at, float scale, float angle) {
    float s = scale;
    Ellipse fruit{at, 12.5f * s, 11.5f * s, angle};
    c.Shadow(fruit, {1.5f * s, 2.5f * s}, 2.0f * s, SHADOW);
    Toon(c, fruit, Radial{at + Vector2{-4.0f * s, -4.0f * s}, 17.0f * s, Hex(0x8ED24E), Hex(0x2F7A24)},
         Line(s, 2.2f));
    // Pores on the rind and the little stem.
    Scatter rnd(static_cast<uint32_t>(at.x * 13.0f + at.y * 7.0f));
    for (int i = 0; i < 7; ++i) {
        // The pores' box is not turned with the fruit and need not be: its corner is about 10.6
        // units from the centre, and with the pore's 0.7 that stays within the shorter radius of
        // 11.5.
        Vector2 p = at + Vector2{rnd.Range(-8.0f, 8.0f), rnd.Range(-7.0f, 7.0f)} * s;
        c.Fill(Circle{p, 0.7f * s}, Hex(0x2E6E20, 0.5f));
    }
    c.Soft(Ellipse{at + Vector2{-4.5f * s, -4.5f * s}, 3.5f * s, 2.0f * s, -0.6f}, 1.0f * s,
           Hex(0xFFFFFF, 0.75f));
    Vector2 top = at + Turn({0.0f, -11.0f * s}, angle);
    c.Fill(Circle{top, 2.0f * s}, Hex(0x6B4A22));
}

void MeatPieces(Canvas& c, Vector2 at, float scale, int pieces, uint32_t seed) {
    float s = scale;
    Scatter rnd(seed);
    const Vector2 spots[] = {{-6.0f, 1.5f}, {5.0f, -2.0f}, {1.0f, 4.5f}, {-1.0f, -4.0f}, {9.0f, 4.0f}};
    std::vector<RoundRect> chunks;
    for (int i = 0; i < pieces; ++i) {
        // The places repeat after five pieces, so a sixth would land on the first one's spot,
        // moved only by the random shift of up to one unit each way.
        Vector2 p = at + spots[i % 5] * s + Vector2{rnd.Range(-1.0f, 1.0f), rnd.Range(-1.0f, 1.0f)} * s;
        chunks.push_back({p, Vector2{6.5f, 4.6f} * s, 2.2f * s, rnd.Range(-0.6f, 0.6f)});
    }
    // Shadows for all the chunks come first, so that none darkens a chunk already drawn. The
    // chunks then follow whole, each covering part of those before it where they overlap.
    for (const RoundRect& r : chunks) {
        c.Shadow(r, {1.0f * s, 2.0f * s}, 1.5f * s, SHADOW);
    }
    for (const RoundRect& r : chunks) {
        c.Outline(r, Line(s, 1.9f), OUTLINE);
        c.Fill(r, Linear{r.c + Vector2{0.0f, -5.0f * s}, r.c + Vector2{0.0f, 5.0f * s}, Hex(0x8E4622),
                         Hex(0x5A2610)});
        // A light cut face on top of a dark seared side: two-tone cubes, a shape no other topping has.
        float co0 = std::cos(r.angle);
        float si0 = std::sin(r.angle);
        // The dividing line turns with the chunk and lies 0.4 units below its centre. The normal
        // points to the chunk's lower side, so the light face keeps the part above the line: with
        // a half height of 4.6, that is 5 units light and 4.2 dark.
        c.Fill(Intersect{r, HalfPlane{r.c + Vector2{si0, -co0} * (-0.4f * s), {-si0, co0}}},
               Linear{r.c + Vector2{0.0f, -5.0f * s}, r.c, Hex(0xFCE2BE), Hex(0xE8B482)});
        c.InnerShade(r, {0.0f, -2.0f * s}, 1.5f * s, Hex(0x4E2410, 0.35f));
        // Seared marks across the top, and a glint.
        Strokes marks;
        marks.r = std::max(0.5f, 0.6f * s);
        float co = std::cos(r.angle);
        float si = std::sin(r.angle);
        for (float k : {-2.5f, 1.5f}) {
            // Both ends are given in the chunk's own axes and rotated by hand: for `k` = -2.5 the
            // mark runs from (-2.5, -3) to (-1, 3), a slight slant across the cube.
            Vector2 a = r.c + Vector2{co * k * s - si * -3.0f * s, si * k * s + co * -3.0f * s};
            Vector2 b =
                r.c + Vector2{co * (k + 1.5f) * s - si * 3.0f * s, si * (k + 1.5f) * s + co * 3.0f * s};
            marks.lines.push_back({a, b});
        }
        c.Fill(Intersect{marks, r}, Hex(0x552611, 0.8f));
        c.Soft(Ellipse{r.c + Vector2{-2.0f * s, -2.2f * s}, 2.2f * s, 0.9f * s, r.angle}, 0.7f * s,
               Hex(0xFFD9B8, 0.7f));
    }
}

void Topping(Canvas& c, int ingredient, Vector2 rim, float s) {
    // An index outside 2 to 6 draws nothing. The seeds are fixed here, so a topping keeps its
    // arrangement in every cup.
    switch (ingredient) {
    case 2:
        EggHalf(c, rim + Vector2{-28.0f, -6.0f} * s, 1.05f * s, -0.15f);
        break;
    case 3:
        ChiliOilDrizzle(c, rim + Vector2{-5.0f, 8.0f} * s, s, 3u);
        break;
    case 4:
        GarlicBits(c, rim + Vector2{1.0f, -9.0f} * s, 13.0f * s, 4.5f * s, 3.3f * s, 18, 41u);
        break;
    case 5:
        KalamansiHalf(c, rim + Vector2{38.0f, -6.0f} * s, 1.05f * s, -0.25f);
        break;
    case 6:
        MeatPieces(c, rim + Vector2{21.0f, 6.0f} * s, s, 3, 7u);
        break;
    default:
        break;
    }
}

void Steam(Canvas& c, Vector2 base, float height, float width, float phase, float alpha) {
    Strokes wisp;
    wisp.r = std::max(1.5f, width * 0.5f);
    std::vector<Vector2> line;
    for (int i = 0; i <= 16; ++i) {
        float t = static_cast<float>(i) / 16.0f;
        // The sway grows with `t`, so the wisp stays fixed at its base and swings wider as it
        // rises through one full wave. With phase 0 it is 0.325 widths to the right a quarter of
        // the way up and 0.975 to the left at three quarters.
        line.push_back(base + Vector2{std::sin(phase + t * 2.0f * PI) * width * 1.3f * t, -height * t});
    }
    wisp.lines.push_back(line);
    // A faint blue rim keeps white steam visible on cream and white backgrounds.
    c.Soft(Grown{wisp, 1.5f}, wisp.r * 0.6f, Hex(0x7FA9BC, alpha * 0.5f));
    c.Soft(wisp, wisp.r * 0.6f, Hex(0xFFFFFF, alpha));
}

Strokes Lettering(const char* word, Vector2 topLeft, float w, float h, float gap, float stroke) {
    Strokes s;
    // `stroke` is the radius of the line, not its width, so the letters reach that far outside
    // their boxes.
    s.r = stroke;
    float x = topLeft.x;
    // Captures `x` by reference, so the same helper places points in the current letter's box as
    // the loop moves `x` along.
    auto at = [&](float u, float v) { return Vector2{x + u * w, topLeft.y + v * h}; };
    auto curve = [&](float cu, float cv, float ru, float rv, float a0, float a1, int n) {
        std::vector<Vector2> pts;
        for (int i = 0; i <= n; ++i) {
            float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back(at(cu + std::cos(a) * ru, cv + std::sin(a) * rv));
        }
        return pts;
    };
    // Only the capitals L, U, G, A and W have shapes; another character adds no lines but still
    // takes up a letter's room. With a width of 10 and a gap of 2, letters start at 0, 12, 24 and
    // so on. An empty word gives no lines.
    for (const char* p = word; *p != '\0'; ++p) {
        switch (*p) {
        case 'L':
            s.lines.push_back({at(0.1f, 0.0f), at(0.1f, 1.0f), at(0.9f, 1.0f)});
            break;
        case 'U': {
            std::vector<Vector2> u{at(0.0f, 0.0f)};
            // From PI down to 0 the sine is positive, so the arc dips to the bottom of the box. It
            // starts and ends at height 0.55, where the straight sides meet it.
            Append(u, curve(0.5f, 0.55f, 0.5f, 0.45f, PI, 0.0f, 12));
            u.push_back(at(1.0f, 0.0f));
            s.lines.push_back(u);
            break;
        }
        case 'G': {
            // The falling angle runs anticlockwise on screen: from the upper right over the top,
            // down the left side and along the bottom to just below the middle of the right side,
            // where the bar turns inwards.
            std::vector<Vector2> g = curve(0.5f, 0.5f, 0.5f, 0.5f, -0.3f * PI, -1.95f * PI, 20);
            g.push_back(at(1.0f, 0.55f));
            g.push_back(at(0.58f, 0.55f));
            s.lines.push_back(g);
            break;
        }
        case 'A':
            s.lines.push_back({at(0.0f, 1.0f), at(0.5f, 0.0f), at(1.0f, 1.0f)});
            s.lines.push_back({at(0.24f, 0.64f), at(0.76f, 0.64f)});
            break;
        case 'W':
            s.lines.push_back(
                {at(0.0f, 0.0f), at(0.22f, 1.0f), at(0.5f, 0.38f), at(0.78f, 1.0f), at(1.0f, 0.0f)});
            break;
        default:
            break;
        }
        x += w + gap;
    }
    return s;
}

} // namespace Game::Content::Art
