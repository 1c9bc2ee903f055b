/*
 * Draws the pictures for a crowd of voters and the screen around them, from the people and their
 * street to a panel, a button and small effects. Shapes are signed distance functions in layout
 * pixels, negative inside and with y growing downwards, and later paint covers earlier paint.
 * DrawVoter combines three choices: the look gives skin, hair and trousers, the type gives shirt
 * and face, and type and pose together place the hands and head. GetVoterArt queues the drawings
 * as jobs on its first call, runs them, and returns the same finished set from then on.
 */
#include "Game/Content/VoterArt.h"

#include "Canvas.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Game/Content/ArtScale.h"
#include "PictureJobs.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Content {

namespace {

const Color OUTLINE = Hex(0x3B2A33);
const Color SHADOW{0.23f, 0.16f, 0.2f, 0.28f};
// SHADE and SHINE are translucent, so the same two colours work over skin, shirts, hair and walls
// alike.
const Color SHADE{0.23f, 0.12f, 0.2f, 0.22f};
const Color SHINE{1.0f, 1.0f, 1.0f, 0.3f};

struct Look {
    Color skin;
    Color hair;
    Color trousers;
};
// Indexed by look, in the order of the cases in HairDistance: 0 is the bob, 1 the bun and anything
// else the cap. Reordering the rows alone would put a look's colours on another look's hair.
const Look LOOKS[VoterArt::LOOKS] = {
    {Hex(0xF2C6A0), Hex(0x5A3825), Hex(0x3F5A8A)}, // Bob: a bob cut
    {Hex(0xC98E63), Hex(0x2E2522), Hex(0x5B4A7A)}, // Bun: hair up in a bun
    {Hex(0x8D5B3E), Hex(0xE0533D), Hex(0x2F6B5E)}, // Cap: a red cap
};
// Indexed by type, in the order of TypeIndex.
const Color SHIRTS[VoterArt::TYPES] = {Hex(0xF27BB0), Hex(0xA3A9B3), Hex(0xF5C33B), Hex(0x7BA05B)};

// The values index SHIRTS and VoterArt::TYPE_NAMES, so the order must agree with both. PoseOf and
// DrawFace treat any value but the first three as the troll.
enum TypeIndex { PINK = 0, GRAY = 1, YELLOW = 2, TROLL = 3 };

// Where the body is in one pose: a bob up or down, a sway sideways, the hands, and where the eyes look.
struct Pose {
    // Added to y, so a negative bob lifts: -3 moves the head's centre from 37 to 34. Torso,
    // shoulders and hands move with it, while legs and shoes stay on the ground.
    float bob;
    // Moves the head alone; shoulders and torso keep their x.
    float sway;
    // Hands are given before the bob, which DrawVoter adds to their y. Left and right are sides of
    // the picture.
    Vector2 leftHand;
    Vector2 rightHand;
    // Positive looks right. The eyes move by all of it and the nose by half.
    float eyeShift;
};

// Picks one row of the type's table. The pose indexes a three-entry array unchecked, so it must be
// 0, 1 or 2.
Pose PoseOf(int type, int pose) {
    const Vector2 downLeft{23, 80}, downRight{67, 80};
    switch (type) {
    case PINK: { // cheering, arms up
        // The hop and the raised hands add up: in pose 1 the left hand is listed at y 24 and the
        // bob of -3 draws it at 21.
        const Pose poses[3] = {
            {0, 0, {21, 31}, {69, 31}, 0}, {-3, 0, {19, 24}, {71, 24}, 0}, {-1, 0, {22, 29}, {75, 36}, 0}};
        return poses[pose];
    }
    case GRAY: { // undecided: looks one way, then the other
        // Head and eyes go the same way. In pose 0 the head's centre is at 45 - 2 = 43, and the
        // left eye at 43 - 7 - 2.2 = 33.8.
        const Pose poses[3] = {{0, -2, downLeft, downRight, -2.2f},
                               {0, 0, downLeft, downRight, 0},
                               {0, 2, downLeft, downRight, 2.2f}};
        return poses[pose];
    }
    case YELLOW: { // curious: a hand to the chin, then up with a question
        // Only the right hand moves. At {53, 55} it is beside the chin, as the head's lower edge
        // is at 37 + 19 = 56.
        const Pose poses[3] = {
            {0, 0, downLeft, {53, 55}, 0}, {-3, 0, downLeft, {70, 34}, 1}, {-1, 0, downLeft, {67, 44}, 0.5f}};
        return poses[pose];
    }
    default: { // troll: shakes a fist
        // The head sways away from the fist as it goes up and out in pose 1, and back in the other
        // two.
        const Pose poses[3] = {
            {0, 1, downLeft, {70, 31}, 0}, {-1, -1, downLeft, {73, 24}, 0}, {0, 1, downLeft, {68, 35}, 0}};
        return poses[pose];
    }
    }
}

// Won over: blushing cheeks, eyes closed in a laugh and a wide smile.
void DrawPinkFace(Canvas& c, const Box& face, Vector2 head, Vector2 leftEye, Vector2 rightEye,
                  [[maybe_unused]] float eyeShift) {
    // The cheeks are mirrored about the head's centre, 11.5 to each side.
    for (float side : {-1.0f, 1.0f}) {
        c.Soft(Field{face,
                     [&](Vector2 p) {
                         return Circle{{head.x + side * 11.5f, head.y + 6}, 3.2f}.Distance(p);
                     }},
               1.5f, Hex(0xF25C8E, 0.55f));
    }
    // Eyes closed in a laugh, and a wide smile.
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     // Angles start at the right and turn towards growing y, so 1.5 PI points up.
                     // From 1.1 to 1.9 PI each arc is the upper part of its circle, an arched
                     // closed eye. The smaller of two distances joins both eyes into one shape.
                     return std::min(Arc{leftEye, 3.4f, 2.0f * 1.3f, PI * 1.1f, PI * 1.9f}.Distance(p),
                                     Arc{rightEye, 3.4f, 2.0f * 1.3f, PI * 1.1f, PI * 1.9f}.Distance(p));
                 }},
           OUTLINE);
    // This arc passes through 0.5 PI, which points down, so it curves the other way from the eyes
    // and makes a smile.
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     return Arc{{head.x, head.y + 4}, 7.5f, 2.0f * 1.6f, PI * 0.15f, PI * 0.85f}.Distance(p);
                 }},
           OUTLINE);
}

// Unimpressed: flat eyes and a flat mouth.
void DrawGrayFace(Canvas& c, const Box& face, Vector2 head, Vector2 leftEye, Vector2 rightEye,
                  [[maybe_unused]] float eyeShift) {
    // Unimpressed: flat eyes and a flat mouth.
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     // Each eye is a level bar: 5.2 between the capsule's ends and 1.3 of rounding
                     // at each end make it 7.8 wide and 2.6 high.
                     return std::min(
                         Capsule{leftEye - Vector2{2.6f, 0}, leftEye + Vector2{2.6f, 0}, 1.3f}.Distance(p),
                         Capsule{rightEye - Vector2{2.6f, 0}, rightEye + Vector2{2.6f, 0}, 1.3f}.Distance(p));
                 }},
           OUTLINE);
    // The mouth is placed from the head alone, so it stays put within the face while the eyes
    // glance sideways.
    c.Fill(
        Field{face,
              [&](Vector2 p) {
                  return Capsule{{head.x - 4.5f, head.y + 9}, {head.x + 4.5f, head.y + 9}, 1.3f}.Distance(p);
              }},
        OUTLINE);
}

// Curious: round eyes with a glint, raised brows, an "o" of a mouth.
void DrawYellowFace(Canvas& c, const Box& face, Vector2 head, Vector2 leftEye, Vector2 rightEye,
                    float eyeShift) {
    // Curious: round eyes with a glint, raised brows, an "o" of a mouth.
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     return std::min(StretchedCircle{leftEye, 2.3f, 2.8f}.Distance(p),
                                     StretchedCircle{rightEye, 2.3f, 2.8f}.Distance(p));
                 }},
           OUTLINE);
    // The glints go on after the dark eyes, or they would be covered. Both sit up and to the
    // right, not mirrored, as if lit from one side.
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     return std::min(Circle{leftEye + Vector2{0.8f, -1}, 0.8f}.Distance(p),
                                     Circle{rightEye + Vector2{0.8f, -1}, 0.8f}.Distance(p));
                 }},
           Hex(0xFFFFFF));
    c.Fill(
        Field{face,
              [&](Vector2 p) {
                  // Each brow is a quarter circle around the top, reaching 7 above the head's
                  // centre. The bob's fringe comes down to 5 above it, so the brows show there
                  // only because DrawVoter paints the face after the hair.
                  return std::min(
                      Arc{leftEye + Vector2{0, -1}, 5.0f, 2.0f * 0.9f, PI * 1.25f, PI * 1.75f}.Distance(p),
                      Arc{rightEye + Vector2{0, -1}, 5.0f, 2.0f * 0.9f, PI * 1.25f, PI * 1.75f}.Distance(p));
              }},
        OUTLINE);
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     // The mouth follows the eyes by half, like the nose: an eyeShift of 1 moves
                     // it 0.5.
                     return StretchedCircle{{head.x + eyeShift * 0.5f, head.y + 10}, 2.4f, 2.8f}.Distance(p);
                 }},
           OUTLINE);
}

// Grumpy: brows down to the middle, a frown.
void DrawTrollFace(Canvas& c, const Box& face, Vector2 head, Vector2 leftEye, Vector2 rightEye,
                   [[maybe_unused]] float eyeShift) {
    // Grumpy: brows down to the middle, a frown.
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     // The eyes sit 1 lower than the other faces' eyes, which leaves room for the
                     // slanted brows.
                     return std::min(StretchedCircle{leftEye + Vector2{0, 1}, 2.0f, 2.3f}.Distance(p),
                                     StretchedCircle{rightEye + Vector2{0, 1}, 2.0f, 2.3f}.Distance(p));
                 }},
           OUTLINE);
    c.Fill(
        Field{
            face,
            [&](Vector2 p) {
                // The outer end is 4.5 above the eye and the inner end 2.2, so each brow falls
                // towards the nose. The x offsets change sign between the eyes to mirror them.
                return std::min(
                    Capsule{leftEye + Vector2{-3.5f, -4.5f}, leftEye + Vector2{2.5f, -2.2f}, 1.3f}.Distance(
                        p),
                    Capsule{rightEye + Vector2{3.5f, -4.5f}, rightEye + Vector2{-2.5f, -2.2f}, 1.3f}.Distance(
                        p));
            }},
        OUTLINE);
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     // The centre is well below the mouth and the arc is the top of its circle:
                     // its middle is 9 below the head's centre and its ends about 11.5, so the
                     // corners hang down.
                     return Arc{{head.x, head.y + 15}, 6.0f, 2.0f * 1.4f, PI * 1.2f, PI * 1.8f}.Distance(p);
                 }},
           OUTLINE);
}

// Paints the nose and then the face of the type, all placed from the head's centre so that they
// follow its bob and sway. The box reaches 20 from the centre, just past the skull's radius of 19,
// and features have to stay inside it.
void DrawFace(Canvas& c, int type, Vector2 head, float eyeShift, const Look& look) {
    const Box face = Box::Around(head, 20, 20);
    const Vector2 leftEye{head.x - 7 + eyeShift, head.y - 1};
    const Vector2 rightEye{head.x + 7 + eyeShift, head.y - 1};
    // Nose and cheeks first: the eyes and mouth go over them.
    c.Fill(Field{face,
                 [&](Vector2 p) {
                     // Half the eyes' shift makes the head seem to turn: when the eyes move 2.2,
                     // the nose moves 1.1.
                     return StretchedCircle{{head.x + eyeShift * 0.5f, head.y + 4}, 2.2f, 1.8f}.Distance(p);
                 }},
           Shade(look.skin, 0.82f));
    switch (type) {
    case PINK:
        DrawPinkFace(c, face, head, leftEye, rightEye, eyeShift);
        break;
    case GRAY:
        DrawGrayFace(c, face, head, leftEye, rightEye, eyeShift);
        break;
    case YELLOW:
        DrawYellowFace(c, face, head, leftEye, rightEye, eyeShift);
        break;
    default:
        DrawTrollFace(c, face, head, leftEye, rightEye, eyeShift);
        break;
    }
}

// The hair (or cap) over the head, as one distance.
float HairDistance(size_t look, Vector2 p, Vector2 head) {
    // In each case the larger of two distances keeps what lies in both shapes, here a circle cut
    // off at a level hairline, and the smaller one joins shapes together.
    switch (look) {
    case 0: { // a bob: a cap of hair over the brow and down both sides
        // With the head's centre at y 37 the circle is kept above 32, so the fringe ends over the
        // eyes, which are at 36.
        float top = std::max(Circle{head + Vector2{0, -3}, 21.5f}.Distance(p), p.y - (head.y - 5));
        // The side locks run to about 15 below the head's centre. Their inner edges stay more than
        // 11 from its middle line, clear of eyes and mouth.
        float sides = std::min(Capsule{head + Vector2{-17, -6}, head + Vector2{-16.5f, 10}, 5.2f}.Distance(p),
                               Capsule{head + Vector2{17, -6}, head + Vector2{16.5f, 10}, 5.2f}.Distance(p));
        return std::min(top, sides);
    }
    case 1: { // hair up in a bun
        // The hairline is 3 higher than the bob's. The bun's ball tops out 30 above the head's
        // centre, which sets how far up the hair's box must reach.
        float top = std::max(Circle{head + Vector2{0, -2}, 20.5f}.Distance(p), p.y - (head.y - 8));
        return std::min(top, Circle{head + Vector2{0, -22}, 8.0f}.Distance(p));
    }
    default: { // a cap with its brim to the front
        float dome = std::max(Circle{head + Vector2{0, -4}, 20.5f}.Distance(p), p.y - (head.y - 8));
        // The brim lies along the dome's cut edge, from 3 left of the head's centre to 25 right of
        // it, 6 beyond the skull.
        return std::min(dome, RoundRect{head + Vector2{11, -8}, {14, 3.2f}, 3.0f}.Distance(p));
    }
    }
}

// The box around a and b, grown on every side.
Box Spanning(Vector2 a, Vector2 b, float grow) {
    // The points may come in either order, as each side takes its own minimum or maximum. For {40,
    // 66} and {50, 76} grown by 2, the box runs from {38, 64} to {52, 78}.
    return Box{std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow, std::max(a.x, b.x) + grow,
               std::max(a.y, b.y) + grow};
}

// The shirt's mark: a heart on a won-over voter's, a stripe on the troll's.
void DrawShirtMark(Canvas& c, int type, float bob, Color shirt) {
    // Gray and yellow shirts stay plain. Both marks add the bob to their y, or they would slide on
    // the shirt when the body hops.
    if (type == PINK) {
        c.Fill(Field{Box::Around({52, 70 + bob}, 7, 7),
                     [&](Vector2 p) {
                         return Heart{{52, 70 + bob}, 11}.Distance(p);
                     }},
               Hex(0xFFFFFF, 0.9f));
    } else if (type == TROLL) {
        c.Fill(Field{Spanning({40, 66 + bob}, {50, 76 + bob}, 2),
                     [&](Vector2 p) {
                         return Capsule{{40, 66 + bob}, {50, 76 + bob}, 1.6f}.Distance(p);
                     }},
               Shade(shirt, 0.6f));
    }
}

void DrawGroundShadow(Canvas& c) {
    // The shadow takes no bob: it stays under the feet while the body rises. The box leaves room
    // around the ellipse for the soft edge.
    c.Soft(Field{Box::Around({45, 103}, 30, 8),
                 [&](Vector2 p) {
                     return StretchedCircle{{45, 103}, 25, 4.5f}.Distance(p);
                 }},
           3.0f, SHADOW);
}

// At `size` times the art scale's texture pixels to each layout pixel: larger for a picture shown larger.
Engine::TextureRef DrawVoter(size_t look, int type, int pose, float size = 1.0f) {
    // Positions below stay in layout pixels at any `size`; only the number of texture pixels
    // changes, so the crowd's voters and the larger title voters share this code.
    Canvas c(VoterArt::VOTER_WIDTH, VoterArt::VOTER_HEIGHT, ArtScale() * size);
    const Look& l = LOOKS[look];
    const Color shirt = SHIRTS[type];
    const Pose at = PoseOf(type, pose);
    const Vector2 head{45 + at.sway, 37 + at.bob};
    const Vector2 leftShoulder{29, 61 + at.bob}, rightShoulder{61, 61 + at.bob};
    const Vector2 leftHand = at.leftHand + Vector2{0, at.bob}, rightHand = at.rightHand + Vector2{0, at.bob};

    // The legs' tops are at 78.5, well under the torso. Its lower edge is at 89 and rises to 86 at
    // a bob of -3, so no gap opens when the body hops.
    auto legs = [&](Vector2 p) {
        return std::min(Capsule{{37, 84}, {37, 99}, 5.5f}.Distance(p),
                        Capsule{{53, 84}, {53, 99}, 5.5f}.Distance(p));
    };
    auto shoes = [&](Vector2 p) {
        return std::min(StretchedCircle{{35.5f, 101}, 7.0f, 4.0f}.Distance(p),
                        StretchedCircle{{54.5f, 101}, 7.0f, 4.0f}.Distance(p));
    };
    auto torso = [&](Vector2 p) { return RoundRect{{45, 72 + at.bob}, {19, 17}, 11}.Distance(p); };
    auto arms = [&](Vector2 p) {
        return std::min(Capsule{leftShoulder, leftHand, 5.0f}.Distance(p),
                        Capsule{rightShoulder, rightHand, 5.0f}.Distance(p));
    };
    auto hands = [&](Vector2 p) {
        return std::min(Circle{leftHand, 5.6f}.Distance(p), Circle{rightHand, 5.6f}.Distance(p));
    };
    auto skull = [&](Vector2 p) { return Circle{head, 19}.Distance(p); };
    auto hair = [&](Vector2 p) { return HairDistance(look, p, head); };

    // Each part is painted only over its own area, which keeps start-up quick.
    const Box legArea{28, 76, 62, 108};
    const Box torsoArea = Box::Around({45, 72 + at.bob}, 20, 18);
    const Box armArea = Box{std::min(leftHand.x, leftShoulder.x) - 7, std::min(leftHand.y, rightHand.y) - 7,
                            std::max(rightHand.x, rightShoulder.x) + 7,
                            std::max(std::max(leftHand.y, rightHand.y), leftShoulder.y) + 7};
    const Box headArea = Box::Around(head, 21, 21);
    // Set off to the right and upwards because the cap's brim reaches 25 right of the head's
    // centre and the bun 30 above it. The box goes to 31 and 40, which a new hair shape must fit
    // too.
    const Box hairArea = Box::Around(head + Vector2{3, -8}, 28, 32);

    // Ground shadow, then one dark outline around the whole figure, then the parts back to front.
    DrawGroundShadow(c);
    // Every part's outline goes down before any part's fill, so the outlines merge into one.
    c.Outline(Field{legArea, legs}, 2.6f, OUTLINE);
    c.Outline(Field{legArea, shoes}, 2.6f, OUTLINE);
    c.Outline(Field{torsoArea, torso}, 2.6f, OUTLINE);
    c.Outline(Field{armArea, arms}, 2.6f, OUTLINE);
    c.Outline(Field{armArea, hands}, 2.6f, OUTLINE);
    c.Outline(Field{headArea, skull}, 2.6f, OUTLINE);
    c.Outline(Field{hairArea, hair}, 2.6f, OUTLINE);
    c.Fill(Field{legArea, legs}, l.trousers);
    c.InnerShade(Field{legArea, legs}, -Vector2{3, 0}, 3, SHADE);
    c.Fill(Field{legArea, shoes}, Shade(OUTLINE, 1.3f));
    c.Fill(Field{torsoArea, torso}, shirt);
    c.InnerShade(Field{torsoArea, torso}, -Vector2{4, 4}, 5, SHADE);
    // The offset is opposite to the shade's, so light and dark fall on opposite sides of the
    // torso.
    c.InnerShade(Field{torsoArea, torso}, -Vector2{-3, -3}, 4, SHINE);
    DrawShirtMark(c, type, at.bob, shirt);
    // Arms and torso have the same colour, so an arm in front of the body, such as the curious
    // voter's hand to the chin, would vanish without this thin darker line. It has to come after
    // the torso's fill.
    c.Outline(Field{armArea, arms}, 1.2f, Shade(shirt, 0.55f));
    c.Fill(Field{armArea, arms}, shirt);
    c.InnerShade(Field{armArea, arms}, -Vector2{2, 2}, 3, SHADE);
    // The hands' radius of 5.6 is a little more than the arms' 5, so each covers the end of its
    // sleeve.
    c.Fill(Field{armArea, hands}, l.skin);
    // The head goes over the hands: a hand at the chin is partly hidden behind it.
    c.Fill(Field{headArea, skull}, l.skin);
    c.InnerShade(Field{headArea, skull}, -Vector2{4, 4}, 6, SHADE);
    c.Fill(Field{hairArea, hair}, l.hair);
    c.InnerShade(Field{hairArea, hair}, -Vector2{-3, -4}, 4, SHINE);
    // The face is last so that its brows are not lost under the hair.
    DrawFace(c, type, head, at.eyeShift, l);
    // GetVoterArt builds the same look.type.pose text for its jobs, so change the two together.
    return c.ToTexture(std::string(VoterArt::LOOK_NAMES[look]) + "." + VoterArt::TYPE_NAMES[type] + "." +
                       std::to_string(pose));
}

// A picture drawn on a canvas has the art scale's texture pixels to each layout pixel.
Engine::SpriteRef Named(Engine::TextureRef texture, std::string name,
                        float pixelsPerUnit = 100.0f * ArtScale()) {
    // The name is set on a copy, which leaves the sprite that Whole returned as it was.
    auto sprite = std::make_shared<Engine::Sprite>(*Engine::Sprite::Whole(std::move(texture), pixelsPerUnit));
    sprite->name = std::move(name);
    return sprite;
}

Engine::TextureRef DrawBackground() {
    constexpr float W = Engine::ReferenceLayout::SIZE.x;
    constexpr float H = Engine::ReferenceLayout::SIZE.y;
    Canvas c(Engine::ReferenceLayout::WIDTH, Engine::ReferenceLayout::HEIGHT);
    // Sky, a row of houses, then the square's paving; each shape painted over its own area only.
    c.Fill(Field{{0, 0, W, 262}, [](Vector2 p) { return p.y - 260; }}, PaintFn{[](Vector2 p) {
               // The box runs to 262, just past the gradient's end at 260, so the fraction is
               // clamped. Halfway down, at 130, it is 0.5.
               return Color::Lerp(Hex(0xBFE4F2), Hex(0xE9F6F1), std::clamp(p.y / 260.0f, 0.0f, 1.0f));
           }});
    const Color houses[] = {Hex(0xF4B9A0), Hex(0xB8D8BA), Hex(0xF7DFA0), Hex(0xC9B8E6), Hex(0xA9D3E0)};
    // Six houses share five colours, so the last repeats the first.
    for (int i = 0; i < 6; ++i) {
        float x = -10.0f + static_cast<float>(i) * 100.0f;
        // Gives an uneven roofline that is the same on each run: the tops are at 150, 187, 174,
        // 161, 198 and 185.
        float top = 150.0f + static_cast<float>((i * 37) % 50);
        Color wall = houses[i % 5];
        auto house = [&](Vector2 p) {
            // The wall is measured down to 290, beyond its box's end at 262 and behind the paving
            // that starts at 250. Its rounded lower corners therefore never show.
            return RoundRect{{x + 45, (top + 290) * 0.5f}, {44, (290 - top) * 0.5f}, 8}.Distance(p);
        };
        auto roof = [&](Vector2 p) { return RoundRect{{x + 45, top}, {50, 9}, 6}.Distance(p); };
        auto both = [&](Vector2 p) { return std::min(house(p), roof(p)); };
        const Box houseArea{x - 8, top - 12, x + 98, 262};
        // Wall and roof are outlined as one shape, so no dark line is drawn where they meet. The
        // roof's fill comes after the wall's because it overlaps the wall's top by 9.
        c.Outline(Field{houseArea, both}, 2.5f, Shade(OUTLINE, 1.4f));
        c.Fill(Field{houseArea, house}, wall);
        c.InnerShade(Field{houseArea, house}, -Vector2{6, 0}, 6, SHADE);
        c.Fill(Field{houseArea, roof}, Shade(wall, 0.7f));
        for (int w = 0; w < 2; ++w) {
            // The two windows are at x + 25 and x + 65, evenly about the house's middle at x + 45.
            Vector2 window{x + 25 + static_cast<float>(w) * 40, top + 45};
            auto pane = [&](Vector2 p) { return RoundRect{window, {9, 12}, 4}.Distance(p); };
            const Box windowArea = Box::Around(window, 10, 13);
            c.Fill(Field{windowArea, pane}, Hex(0xFFF6D8));
            c.InnerShade(Field{windowArea, pane}, -Vector2{-2, -2}, 3, SHADE);
        }
    }
    // The distance is negative below 250, so this fills downwards. It must follow the houses to
    // hide their feet.
    c.Fill(Field{{0, 248, W, H}, [](Vector2 p) { return 250 - p.y; }}, PaintFn{[](Vector2 p) {
               return Color::Lerp(Hex(0xF5E6C8), Hex(0xE8D1A8), std::clamp((p.y - 250) / 710.0f, 0.0f, 1.0f));
           }});
    // Paving stones: soft, slightly lighter rounded tiles in staggered rows.
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Odd rows move by 42, half the step of 84. Tiles are 72 by 46 on steps of 84 by 58,
            // which leaves 12 between neighbours both ways.
            Vector2 at{static_cast<float>(col) * 84.0f + (row % 2 ? 42.0f : 0.0f),
                       300.0f + static_cast<float>(row) * 58.0f};
            auto tile = [&](Vector2 p) { return RoundRect{at, {36, 23}, 10}.Distance(p); };
            c.Fill(Field{Box::Around(at, 37, 24), tile}, Hex(0xFFF4DE, 0.35f));
        }
    }
    return c.ToTexture("VoterBackground");
}

Engine::TextureRef DrawPanel() {
    Canvas c(460, 580);
    const Box all = c.Whole();
    // The card spans y 8 to 560 on a canvas 580 high. The extra room below is for the shadow,
    // which falls 8 lower.
    auto card = [](Vector2 p) { return RoundRect{{230, 284}, {218, 276}, 36}.Distance(p); };
    // Measuring at a point 8 higher moves the shape 8 down, so the shadow needs no second card.
    c.Soft(Field{all, [&](Vector2 p) { return card(p - Vector2{0, 8}); }}, 10, SHADOW);
    c.Outline(Field{all, card}, 5, OUTLINE);
    c.Fill(Field{all, card}, Hex(0xFFF7E8));
    c.InnerShade(Field{all, card}, -Vector2{0, 14}, 12, Hex(0xE9C9A6, 0.5f));
    return c.ToTexture("VoterPanel");
}

Engine::TextureRef DrawButton() {
    Canvas c(290, 100);
    const Box all = c.Whole();
    // A corner radius of 40 against a half height of 42 makes the ends almost half circles. The
    // pill sits above the canvas's middle to leave space for its shadow.
    auto pill = [](Vector2 p) { return RoundRect{{145, 48}, {138, 42}, 40}.Distance(p); };
    c.Soft(Field{all, [&](Vector2 p) { return pill(p - Vector2{0, 5}); }}, 5, SHADOW);
    c.Outline(Field{all, pill}, 4, OUTLINE);
    c.Fill(Field{all, pill}, Hex(0xFFFFFF));
    // The dark and the light pass have opposite vertical offsets, so they land on opposite edges
    // and make the flat white pill look raised.
    c.InnerShade(Field{all, pill}, -Vector2{0, 12}, 8, Hex(0x000000, 0.18f));
    c.InnerShade(Field{all, pill}, -Vector2{0, -10}, 6, Hex(0xFFFFFF, 0.4f));
    return c.ToTexture("VoterButton");
}

Engine::TextureRef DrawMegaphone() {
    Canvas c(220, 160);
    const Box all = c.Whole();
    // A megaphone turned up and to the right, with sound rings in front of it.
    auto cone = [](Vector2 p) {
        // A quadrilateral from the mouthpiece (left) widening to the bell (right).
        Vector2 a{50, 80}, b{140, 40}, d{140, 120}, e{50, 100};
        // Signed distance from the line through u and v. Going a, b, d, e the normal points
        // outwards: for side(b, d), a point at x 100 gives 100 - 140 = -40, inside. Listing the
        // corners the other way round would swap inside and outside.
        auto side = [&](Vector2 u, Vector2 v) {
            Vector2 edge = v - u;
            Vector2 n{edge.y, -edge.x};
            return Vector2::Dot(p - u, n.Normalized());
        };
        // The largest of the four is negative only where a point is inside all sides, which works
        // because the shape is convex.
        return std::max(std::max(side(a, b), side(b, d)), std::max(side(d, e), side(e, a)));
    };
    auto bell = [](Vector2 p) { return StretchedCircle{{140, 80}, 14, 42}.Distance(p); };
    auto grip = [](Vector2 p) { return Capsule{{72, 100}, {66, 128}, 8}.Distance(p); };
    auto mouthpiece = [](Vector2 p) { return RoundRect{{42, 90}, {12, 12}, 5}.Distance(p); };
    // The union of the parts gives one shadow and one outline, so the megaphone reads as a single
    // object.
    auto all3 = [&](Vector2 p) {
        return std::min(std::min(cone(p), bell(p)), std::min(grip(p), mouthpiece(p)));
    };
    c.Soft(Field{all, [&](Vector2 p) { return all3(p - Vector2{0, 6}); }}, 6, SHADOW);
    c.Outline(Field{all, all3}, 4, OUTLINE);
    // Grip and mouthpiece are filled first so that the cone covers where they join it.
    c.Fill(Field{all, grip}, Hex(0x3F5A8A));
    c.Fill(Field{all, mouthpiece}, Hex(0x3F5A8A));
    c.Fill(Field{all, cone}, Hex(0xE0533D));
    c.InnerShade(Field{all, cone}, -Vector2{0, 10}, 8, SHADE);
    c.InnerShade(Field{all, cone}, -Vector2{0, -8}, 6, SHINE);
    // The bell is centred on the cone's right edge and is slightly taller, 38 to 122 against 40 to
    // 120, so it hides that straight edge.
    c.Fill(Field{all, bell}, Hex(0xF7DFA0));
    c.InnerShade(Field{all, bell}, -Vector2{5, 0}, 6, SHADE);
    for (int ring = 0; ring < 3; ++ring) {
        // The radii are 26, 42 and 58. The widest ring ends near x 211, inside the canvas's 220.
        float r = 26.0f + static_cast<float>(ring) * 16.0f;
        c.Fill(Field{all,
                     [&](Vector2 p) {
                         return Arc{{150, 80}, r, 2.0f * 3.0f, -PI * 0.28f, PI * 0.28f}.Distance(p);
                     }},
               OUTLINE);
    }
    return c.ToTexture("VoterMegaphone");
}

Engine::TextureRef DrawHeart() {
    Canvas c(32, 32);
    auto heart = [](Vector2 p) { return Heart{{16, 15}, 28}.Distance(p); };
    c.Fill(Field{c.Whole(), heart}, Hex(0xFFFFFF));
    c.InnerShade(Field{c.Whole(), heart}, -Vector2{2, 3}, 3, Hex(0x000000, 0.15f));
    return c.ToTexture("VoterHeart");
}

Engine::TextureRef DrawSpark() {
    Canvas c(16, 16);
    // The dot's edge is 3.5 from the canvas's border, room for the soft edge to fade before the
    // picture ends.
    c.Soft(Field{c.Whole(), [](Vector2 p) { return Circle{{8, 8}, 4.5f}.Distance(p); }}, 3.0f, Hex(0xFFFFFF));
    return c.ToTexture("VoterSpark");
}

// Light, ringed in plum: the pink digits read on it over any part of the crowd.
Engine::TextureRef DrawCountdownPlate() {
    Canvas c(200, 200);
    auto disc = [](Vector2 p) { return Circle{{100, 100}, 88}.Distance(p); };
    c.Soft(Field{c.Whole(),
                 [](Vector2 p) {
                     return Circle{{100, 106}, 88}.Distance(p);
                 }},
           8.0f, Hex(0x2A1020, 0.3f));
    // Disc and ring reach 88 + 6 = 94 from the centre, inside the canvas's 100.
    c.Outline(Field{c.Whole(), disc}, 6.0f, Hex(0x8C59BF));
    c.Fill(Field{c.Whole(), disc}, Hex(0xFFF8EC));
    return c.ToTexture("VoterCountdownPlate");
}

} // namespace

// The local static is built once, and threads that call meanwhile wait for it. The reference stays
// valid until the program shuts down.
const VoterArt& GetVoterArt() {
    static const VoterArt art = [] {
        VoterArt made;
        // Each picture is drawn by a job of its own, all at once.
        PictureJobs jobs;
        const float scale = ArtScale();
        // Grows with the art scale so that sprites keep their size in units: at scale 2 the panel
        // would be 920 texels wide at 200 to the unit, which is 4.6 units, as at scale 1.
        const float pixelsPerUnit = 100.0f * scale;
        // Each picture's size in layout pixels, as its drawing makes its canvas, and its texture's name.
        auto add = [&jobs, scale, pixelsPerUnit](Engine::SpriteRef& into, std::string name,
                                                 std::string textureName, Engine::Vector2 size, auto draw) {
            // `into` is a reference that gets its sprite when the job is done, so its target must
            // stay in place until jobs.Run() is over.
            jobs.AddPicture(into, std::move(textureName), Canvas::TexelsFor(static_cast<int>(size.x), scale),
                            Canvas::TexelsFor(static_cast<int>(size.y), scale), draw,
                            [name = std::move(name), pixelsPerUnit](Engine::TextureRef texture) {
                                return Named(std::move(texture), name, pixelsPerUnit);
                            });
        };
        const Engine::Vector2 voterSize{VoterArt::VOTER_WIDTH, VoterArt::VOTER_HEIGHT};
        for (size_t look = 0; look < VoterArt::LOOKS; ++look) {
            for (size_t type = 0; type < VoterArt::TYPES; ++type) {
                // The three poses share this sprite name; only their textures' names carry the
                // pose number.
                const std::string clipName =
                    std::string(VoterArt::LOOK_NAMES[look]) + "." + VoterArt::TYPE_NAMES[type];
                for (size_t pose = 0; pose < VoterArt::POSES; ++pose) {
                    add(made.voters[look][type][pose], clipName, clipName + "." + std::to_string(pose),
                        voterSize, [look, type, pose] {
                            // The indices are captured by value, since the loop has moved on by
                            // the time the job runs.
                            return DrawVoter(look, static_cast<int>(type), static_cast<int>(pose));
                        });
                }
            }
        }
        const Engine::Vector2 screen{Engine::ReferenceLayout::WIDTH, Engine::ReferenceLayout::HEIGHT};
        add(made.background, "VoterBackground", "VoterBackground", screen, DrawBackground);
        // These sizes repeat the ones each drawing function gives its canvas, so change both
        // together.
        add(made.panel, "VoterPanel", "VoterPanel", {460, 580}, DrawPanel);
        add(made.button, "VoterButton", "VoterButton", {290, 100}, DrawButton);
        add(made.megaphone, "VoterMegaphone", "VoterMegaphone", {220, 160}, DrawMegaphone);
        add(made.heart, "VoterHeart", "VoterHeart", {32, 32}, DrawHeart);
        add(made.spark, "VoterSpark", "VoterSpark", {16, 16}, DrawSpark);
        add(made.countdownPlate, "VoterCountdownPlate", "VoterCountdownPlate", {200, 200},
            DrawCountdownPlate);
        // Drawn at the size the title shows them, not scaled up from a crowd voter's picture. Named
        // as the crowd's pink voters are, so that a script tells them by the same name.
        std::array<Engine::SpriteRef, VoterArt::POSES> cheer;
        const std::string cheerName = std::string(VoterArt::LOOK_NAMES[0]) + "." + VoterArt::TYPE_NAMES[PINK];
        // Has to give the same texel counts as the canvas DrawVoter makes for CHEER_SIZE.
        const float cheerScale = Canvas::ScaleFor(scale * VoterArt::CHEER_SIZE);
        for (size_t pose = 0; pose < VoterArt::POSES; ++pose) {
            jobs.AddPicture(
                cheer[pose], cheerName + "." + std::to_string(pose),
                Canvas::TexelsFor(VoterArt::VOTER_WIDTH, cheerScale),
                Canvas::TexelsFor(VoterArt::VOTER_HEIGHT, cheerScale),
                [pose] { return DrawVoter(0, PINK, static_cast<int>(pose), VoterArt::CHEER_SIZE); },
                [cheerName, pixelsPerUnit](Engine::TextureRef texture) {
                    // The picture has CHEER_SIZE times the texels each way, so the pixels per unit
                    // grow alike. Otherwise the sprite would be larger in units than a crowd
                    // voter's.
                    return Named(std::move(texture), cheerName, pixelsPerUnit * VoterArt::CHEER_SIZE);
                });
        }
        // The sprites exist only after this, so the cheer frames are put together below it. The
        // jobs also refer to `made` and `cheer`, which must outlive the run.
        jobs.Run();
        // Three pictures make a loop of four frames: 0, 1, 2, 1 and back to 0, passing through the
        // highest hop each way.
        made.cheerFrames = {cheer[0], cheer[1], cheer[2], cheer[1]};
        auto white = std::make_shared<Engine::Texture>("VoterWhite", 4, 4);
        white->Fill(Engine::Texture::Pack({1, 1, 1, 1}));
        // The plain white texture is always 4 by 4, so it takes a fixed 100 pixels per unit, not
        // the art scale's.
        made.white = Named(white, "VoterWhite", 100.0f);
        return made;
    }();
    return art;
}

} // namespace Game::Content
