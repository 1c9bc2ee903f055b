/*
 * Paints a customer as two pictures: a body with a blank head, and a smaller square with the same
 * head and a happy or sad face. Both go through Head, which places everything relative to a centre
 * it is given, so the face picture can be laid over the body and match it. Nothing is kept between
 * calls; the style picks colours, hair and shirt details. Later fills cover earlier ones, so the
 * order of the calls decides what lies in front.
 */
#include "CustomerArt.h"

#include "ArtKit.h"

namespace Game::Content::Art {

namespace {

// Lets a point list be written relative to a centre such as the head's; the collar flaps pass {}
// because their points are already in body coordinates.
Polygon Offset(std::initializer_list<Vector2> points, Vector2 by) {
    Polygon p;
    for (Vector2 q : points) {
        p.points.push_back(q + by);
    }
    return p;
}

// The gradient hangs on the head's centre, so hair gets the same colours in both pictures: it runs
// from y 12 to 70 on the body and from -3 to 55 on the face.
Linear HairPaint(Vector2 h, const Color& hair) {
    return Linear::Vertical(h.y - 48.0f, Shade(hair, 1.25f), h.y + 10.0f, Shade(hair, 0.8f));
}

// Hair behind the head.
void BackHair(Canvas& c, Vector2 h, const CustomerStyle& style) {
    if (style.hairStyle == HairStyle::Long) {
        // A bob to below the chin, parted round the neck so that it never reads as a beard.
        Subtract back{RoundRect{h + Vector2{0.0f, 6.0f}, {46.0f, 36.0f}, 34.0f},
                      RoundRect{h + Vector2{0.0f, 40.0f}, {16.0f, 20.0f}, 6.0f}};
        // The bob spans 30 above to 42 below the head's centre, and the gradient covers exactly
        // that height.
        Toon(c, back, Linear::Vertical(h.y - 30.0f, style.hair, h.y + 42.0f, Shade(style.hair, 0.7f)), 3.0f);
    }
}

// Hair over the head.
void FrontHair(Canvas& c, Vector2 h, const CustomerStyle& style) {
    switch (style.hairStyle) {
    case HairStyle::Spiky: {
        // The first points run over the tips from left to right; the rest return along a zigzag
        // that forms the fringe on the forehead.
        Polygon spikes =
            Offset({{-41, -4}, {-44, -20}, {-36, -30}, {-37, -39}, {-22, -37}, {-17, -42}, {-3, -38},
                    {7, -42},  {17, -37},  {31, -39},  {33, -31},  {44, -24},  {41, -2},   {31, -14},
                    {19, -8},  {7, -16},   {-5, -8},   {-17, -16}, {-29, -8},  {-37, -10}},
                   h);
        // The cap fills the gaps between the spikes so that no scalp shows. Its radius of 41
        // exceeds the head's 38, and the half plane cuts it off 10 above the centre, behind the
        // fringe.
        Union hair{spikes, Intersect{Circle{h + Vector2{0.0f, -3.0f}, 41.0f},
                                     HalfPlane{h + Vector2{0.0f, -10.0f}, {0.0f, 1.0f}}}};
        Toon(c, hair, HairPaint(h, style.hair), 3.0f);
        c.Soft(Capsule{h + Vector2{-20.0f, -32.0f}, h + Vector2{4.0f, -37.0f}, 2.5f}, 1.5f,
               WithAlpha(Shade(style.hair, 1.6f), 0.7f));
        break;
    }
    case HairStyle::Long: {
        // The cap ends in a straight cut 13 above the centre; four overlapping ellipses hide that
        // cut and give the fringe a scalloped edge.
        Union bangs{Intersect{Circle{h + Vector2{0.0f, -2.0f}, 41.0f},
                              HalfPlane{h + Vector2{0.0f, -13.0f}, {0.0f, 1.0f}}},
                    Union{Union{Ellipse{h + Vector2{-22.0f, -13.0f}, 11.0f, 6.0f},
                                Ellipse{h + Vector2{-6.0f, -11.0f}, 10.0f, 6.0f}},
                          Union{Ellipse{h + Vector2{10.0f, -11.0f}, 10.0f, 6.0f},
                                Ellipse{h + Vector2{25.0f, -13.0f}, 11.0f, 6.0f}}}};
        // Side locks hang over the ears. They reach 47 from the centre, so the 90 wide face
        // picture trims them by 2 at each side.
        Union locks{Capsule{h + Vector2{-35.0f, -14.0f}, h + Vector2{-39.0f, 28.0f}, 8.0f},
                    Capsule{h + Vector2{35.0f, -14.0f}, h + Vector2{39.0f, 28.0f}, 8.0f}};
        // Joined before drawing, so that one outline runs round all the hair and none crosses it.
        Union hair{bangs, locks};
        Toon(c, hair, HairPaint(h, style.hair), 3.0f);
        c.Soft(Arc{h + Vector2{0.0f, -2.0f}, 33.0f, 4.0f, -0.82f * PI, -0.62f * PI}, 1.5f,
               WithAlpha(Shade(style.hair, 1.7f), 0.7f));
        // A pink flower clip.
        Vector2 clip = h + Vector2{28.0f, -28.0f};
        // All petals are outlined before any is filled. They overlap, so outlining and filling one
        // at a time would leave dark lines across the neighbours. The - PI / 2 points the first
        // petal straight up.
        for (int i = 0; i < 5; ++i) {
            float a = 2.0f * PI * static_cast<float>(i) / 5.0f - PI / 2.0f;
            c.Outline(Circle{clip + Vector2{std::cos(a), std::sin(a)} * 5.5f, 4.5f}, 2.0f, OUTLINE);
        }
        for (int i = 0; i < 5; ++i) {
            float a = 2.0f * PI * static_cast<float>(i) / 5.0f - PI / 2.0f;
            c.Fill(Circle{clip + Vector2{std::cos(a), std::sin(a)} * 5.5f, 4.5f}, Hex(0xFF8FB8));
        }
        c.Fill(Circle{clip, 3.0f}, Hex(0xFFD54A));
        break;
    }
    case HairStyle::Grey: {
        // Only the sides have hair; opposite tilts make the right tuft mirror the left.
        Union tufts{Ellipse{h + Vector2{-36.0f, -6.0f}, 9.0f, 15.0f, 0.25f},
                    Ellipse{h + Vector2{36.0f, -6.0f}, 9.0f, 15.0f, -0.25f}};
        Toon(c, tufts,
             Linear::Vertical(h.y - 20.0f, Shade(style.hair, 1.2f), h.y + 8.0f, Shade(style.hair, 0.85f)),
             2.5f);
        // The bald crown shines.
        c.Soft(Ellipse{h + Vector2{-12.0f, -25.0f}, 10.0f, 5.0f, -0.4f}, 3.0f, Hex(0xFFFFFF, 0.55f));
        break;
    }
    }
}

// Draws back to front: hair behind, ears, skull, then hair over the forehead. Callers add facial
// features afterwards, or the skull's fill would cover them.
void Head(Canvas& c, Vector2 h, const CustomerStyle& style) {
    BackHair(c, h, style);
    Circle head{h, HEAD_RADIUS};
    Circle earL{h + Vector2{-37.0f, 5.0f}, 9.0f};
    Circle earR{h + Vector2{37.0f, 5.0f}, 9.0f};
    // One outline round the union keeps a dark line from showing where the ears meet the head.
    c.Outline(Union{head, Union{earL, earR}}, 3.0f, OUTLINE);
    c.Fill(earL, Shade(style.skin, 0.92f));
    c.Fill(earR, Shade(style.skin, 0.92f));
    // Moved towards the head, whose fill comes later and hides all but a narrow outer sliver.
    c.Fill(Circle{earL.c + Vector2{1.5f, 0.0f}, 4.0f}, Shade(style.skin, 0.78f));
    c.Fill(Circle{earR.c + Vector2{-1.5f, 0.0f}, 4.0f}, Shade(style.skin, 0.78f));
    c.Fill(head,
           Radial{h + Vector2{-12.0f, -14.0f}, 52.0f, Shade(style.skin, 1.08f), Shade(style.skin, 0.9f)});
    // The offset points up and left, so the shade falls on the lower right, opposite the bright
    // spot of the radial paint.
    c.InnerShade(head, {-6.0f, -7.0f}, 5.0f, WithAlpha(Shade(style.skin, 0.6f), 0.35f));
    FrontHair(c, h, style);
}

// Both moods share the position; the happy eye is larger with its glint near the top, the sad one
// has its glint low.
void Eye(Canvas& c, Vector2 at, bool happy) {
    if (happy) {
        c.Fill(Ellipse{at, 4.6f, 6.2f}, Hex(0x2A1C16));
        c.Fill(Circle{at + Vector2{-1.4f, -2.3f}, 1.8f}, WHITE);
        return;
    }
    // Looking down, upper lid drooping towards the outside.
    Ellipse eye{at + Vector2{0.0f, 1.5f}, 4.2f, 5.0f};
    c.Fill(eye, Hex(0x2A1C16));
    c.Fill(Circle{at + Vector2{-1.0f, 3.0f}, 1.3f}, WHITE);
}

} // namespace

// Works in fixed coordinates for a BODY_WIDTH x BODY_HEIGHT canvas. Arms and neck come first so
// that the shirt covers their ends, and clothing details follow the shirt they lie on.
void CustomerBody(Canvas& c, const CustomerStyle& style) {
    const Color skin = style.skin;
    const Color shirt = style.shirt;
    // Reaches down to y 244, past the picture's 220, so the rounded bottom is cut off and the body
    // ends almost straight.
    RoundRect torso{{75.0f, 176.0f}, {50.0f, 68.0f}, 30.0f};
    Capsule sleeveL{{33.0f, 128.0f}, {23.0f, 154.0f}, 15.0f};
    Capsule sleeveR{{117.0f, 128.0f}, {127.0f, 154.0f}, 15.0f};
    Capsule armL{{23.0f, 150.0f}, {19.0f, 194.0f}, 10.5f};
    Capsule armR{{127.0f, 150.0f}, {131.0f, 194.0f}, 10.5f};
    Circle handL{{19.0f, 199.0f}, 11.0f};
    Circle handR{{131.0f, 199.0f}, 11.0f};
    RoundRect neck{{75.0f, 104.0f}, {12.0f, 12.0f}, 5.0f};

    c.Outline(Union{Union{armL, handL}, Union{armR, handR}}, 3.0f, OUTLINE);
    c.Fill(Union{armL, handL}, Linear{{10.0f, 0.0f}, {30.0f, 0.0f}, Shade(skin, 1.05f), Shade(skin, 0.88f)});
    c.Fill(Union{armR, handR}, Linear{{120.0f, 0.0f}, {142.0f, 0.0f}, Shade(skin, 1.0f), Shade(skin, 0.82f)});
    c.Outline(neck, 3.0f, OUTLINE);
    c.Fill(neck, Shade(skin, 0.82f));

    // Torso and sleeves form one shape so that they share an outline and a gradient, and so that
    // the stripes can be clipped to it.
    Union shirtShape{torso, Union{sleeveL, sleeveR}};
    c.Outline(shirtShape, 3.0f, OUTLINE);
    Linear shirtPaint = Linear::Vertical(110.0f, Shade(shirt, 1.1f), 220.0f, Shade(shirt, 0.82f));
    c.Fill(shirtShape, shirtPaint);
    // Seams where the sleeves meet the chest.
    c.Fill(Arc{{33.0f, 128.0f}, 20.0f, 2.0f, 0.45f * PI, 0.95f * PI}, WithAlpha(Shade(shirt, 0.6f), 0.7f));
    // The left seam's angles mirrored as PI - a: 0.45 to 0.95 becomes 0.05 to 0.55.
    c.Fill(Arc{{117.0f, 128.0f}, 20.0f, 2.0f, 0.05f * PI, 0.55f * PI}, WithAlpha(Shade(shirt, 0.6f), 0.7f));

    switch (style.shirtStyle) {
    case ShirtStyle::Striped:
        // Each band is 10 high. The upper one also crosses the sleeves, which end at y 169; the
        // lower one starts at 170 and stays on the torso.
        for (float y : {146.0f, 170.0f}) {
            c.Fill(Intersect{shirtShape, RoundRect::FromCorners(0.0f, y, 150.0f, y + 10.0f, 0.0f)},
                   Hex(0xFFF6E6, 0.92f));
        }
        break;
    case ShirtStyle::Flower: {
        Vector2 at{98.0f, 150.0f};
        for (int i = 0; i < 5; ++i) {
            float a = 2.0f * PI * static_cast<float>(i) / 5.0f;
            c.Fill(Circle{at + Vector2{std::cos(a), std::sin(a)} * 6.5f, 5.0f}, Hex(0xFFFBEF));
        }
        c.Fill(Circle{at, 4.0f}, Hex(0xF08A24));
        break;
    }
    case ShirtStyle::Polo: {
        c.Fill(Capsule{{75.0f, 122.0f}, {75.0f, 156.0f}, 2.0f}, Shade(shirt, 0.7f));
        for (float y : {132.0f, 146.0f}) {
            c.Fill(Circle{{75.0f, y}, 2.4f}, Hex(0xFFFFFF));
        }
        RoundRect pocket{{100.0f, 156.0f}, {10.0f, 11.0f}, 3.0f};
        c.Stroke(pocket, 2.0f, Shade(shirt, 0.65f));
        break;
    }
    }
    // Drawn after the shirt's pattern so that it darkens that too, and before the trousers so that
    // they keep their own colour.
    c.InnerShade(torso, {10.0f, 0.0f}, 8.0f, WithAlpha(Shade(shirt, 0.5f), 0.3f));

    // Trousers and a belt where the shirt is tucked in.
    Intersect trousers{torso, HalfPlane{{0.0f, 206.0f}, {0.0f, -1.0f}}};
    c.Fill(trousers, Linear::Vertical(206.0f, style.pants, 220.0f, Shade(style.pants, 0.8f)));
    // Covers the join at y 206, where the trousers start. The buckle stands out by 1 above and
    // below.
    c.Fill(Intersect{torso, RoundRect::FromCorners(0.0f, 203.0f, 150.0f, 210.0f, 0.0f)}, Hex(0x3A2A22));
    c.Fill(RoundRect::FromCorners(69.0f, 202.0f, 81.0f, 211.0f, 2.0f), Hex(0xE8C05A));

    // Collar.
    if (style.shirtStyle == ShirtStyle::Polo) {
        // The flaps mirror each other about x = 75 and meet at y 123; a change to one needs the
        // same change in the other, such as 57 against 93.
        Polygon flapL = Offset({{57, 106}, {75, 123}, {63, 131}, {49, 113}}, {});
        Polygon flapR = Offset({{93, 106}, {75, 123}, {87, 131}, {101, 113}}, {});
        Toon(c, flapL, Shade(shirt, 1.35f), 2.0f);
        Toon(c, flapR, Shade(shirt, 1.35f), 2.0f);
    } else {
        // With y growing downwards, angles between 0 and PI lie below the centre, so this is the
        // hanging lower part of a ring.
        c.Fill(Arc{{75.0f, 102.0f}, 15.0f, 5.0f, 0.12f * PI, 0.88f * PI}, Shade(shirt, 0.72f));
    }

    // Last, so that the chin at y 98 covers the top of the neck at 92.
    Head(c, HEAD_CENTRE, style);
}

// Expects a FACE_SIZE square canvas. The head is painted again in full, centred on (45, 45), and
// the features go on top of its front hair. Grey hair also brings thicker brows, glasses and a
// moustache.
void CustomerFace(Canvas& c, const CustomerStyle& style, bool happy) {
    Vector2 h{FACE_SIZE * 0.5f, FACE_SIZE * 0.5f};
    Head(c, h, style);
    bool grey = style.hairStyle == HairStyle::Grey;
    Color brow = grey ? Shade(style.hair, 0.75f) : Shade(style.hair, 0.85f);
    float browWidth = grey ? 4.5f : 3.2f;
    Vector2 eyeL = h + Vector2{-14.0f, 4.0f};
    Vector2 eyeR = h + Vector2{14.0f, 4.0f};

    if (happy) {
        // Brows arch over a point 3 below each eye. The right one mirrors the left as -PI - a, so
        // -0.78 to -0.32 becomes -0.68 to -0.22.
        c.Fill(Arc{eyeL + Vector2{0.0f, 3.0f}, 11.0f, browWidth, -0.78f * PI, -0.32f * PI}, brow);
        c.Fill(Arc{eyeR + Vector2{0.0f, 3.0f}, 11.0f, browWidth, -0.68f * PI, -0.22f * PI}, brow);
        c.Soft(Ellipse{h + Vector2{-24.0f, 15.0f}, 6.5f, 4.0f}, 2.5f, Hex(0xFF6F7F, 0.45f));
        c.Soft(Ellipse{h + Vector2{24.0f, 15.0f}, 6.5f, 4.0f}, 2.5f, Hex(0xFF6F7F, 0.45f));
    } else {
        // Inner ends raised: worried.
        c.Fill(Capsule{eyeL + Vector2{-7.0f, -6.0f}, eyeL + Vector2{5.0f, -11.0f}, browWidth * 0.5f}, brow);
        // The inner end is 5 higher than the outer one. A capsule takes a radius, hence half of
        // browWidth.
        c.Fill(Capsule{eyeR + Vector2{-5.0f, -11.0f}, eyeR + Vector2{7.0f, -6.0f}, browWidth * 0.5f}, brow);
    }
    Eye(c, eyeL, happy);
    Eye(c, eyeR, happy);
    c.Fill(Ellipse{h + Vector2{0.0f, 13.0f}, 3.5f, 2.6f}, Shade(style.skin, 0.78f));

    // Three lower for grey hair, which leaves room for the moustache between nose and mouth.
    float mouthY = h.y + (grey ? 22.0f : 19.0f);
    if (grey) {
        c.Stroke(Circle{eyeL, 9.0f}, 2.4f, Hex(0x3A2A22));
        c.Stroke(Circle{eyeR, 9.0f}, 2.4f, Hex(0x3A2A22));
        // Bridges the 10 between the two rims, from 5 left to 5 right of the centre.
        c.Fill(Capsule{eyeL + Vector2{9.0f, -1.0f}, eyeR + Vector2{-9.0f, -1.0f}, 1.2f}, Hex(0x3A2A22));
    }
    if (happy) {
        // The lower half of a disc, flat side up. Tongue and teeth are intersected with it so that
        // they stay inside the lips.
        Intersect mouth{Circle{{h.x, mouthY}, 12.0f}, HalfPlane{{h.x, mouthY}, {0.0f, -1.0f}}};
        c.Outline(mouth, 2.4f, OUTLINE);
        c.Fill(mouth, Hex(0x8C2A22));
        c.Fill(Intersect{mouth, Circle{{h.x, mouthY + 15.0f}, 8.0f}}, Hex(0xF2828A));
        c.Fill(Intersect{mouth, HalfPlane{{h.x, mouthY + 3.0f}, {0.0f, 1.0f}}}, WHITE);
    } else {
        // The upper part of a ring centred below the mouth, so the corners turn down.
        c.Fill(Arc{{h.x, mouthY + 12.0f}, 10.0f, 3.6f, -0.82f * PI, -0.18f * PI}, Hex(0x5A241C));
        // A tear on the cheek.
        Vector2 tear = h + Vector2{21.0f, 14.0f};
        // The triangle's lower corners lie on the circle where lines from the tip touch it: 3.6 *
        // 3.6 / 9 is about 1.4 above the centre. This makes the sides run smoothly into the round
        // part.
        Union drop{Circle{tear, 3.6f}, Polygon{{tear + Vector2{-3.3f, -1.4f}, tear + Vector2{0.0f, -9.0f},
                                                tear + Vector2{3.3f, -1.4f}}}};
        c.Outline(drop, 1.6f, Hex(0x2A5C8A));
        c.Fill(drop, Linear::Vertical(tear.y - 9.0f, Hex(0xBFE8FF), tear.y + 3.6f, Hex(0x5FB4EA)));
    }
    if (grey) {
        // Comes last to lie over the upper edge of the mouth; the halves overlap in the middle so
        // that no gap shows.
        Union moustache{Ellipse{{h.x - 7.0f, mouthY - 4.0f}, 8.5f, 3.8f, 0.25f},
                        Ellipse{{h.x + 7.0f, mouthY - 4.0f}, 8.5f, 3.8f, -0.25f}};
        Toon(c, moustache, Shade(style.hair, 0.95f), 1.8f);
    }
}

} // namespace Game::Content::Art
