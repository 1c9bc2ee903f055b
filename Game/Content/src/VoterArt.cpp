// Drawing runs at every start-up, debug builds and tests included: keep it quick there too.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "Game/Content/VoterArt.h"

#include "VoterPainter.h"

#include <string>

namespace Game::Content {

namespace {

using namespace VoterPaint;

const Color OUTLINE = Rgb(0x3B2A33);
const Color SHADOW{0.23f, 0.16f, 0.2f, 0.28f};
const Color SHADE{0.23f, 0.12f, 0.2f, 0.22f};
const Color SHINE{1.0f, 1.0f, 1.0f, 0.3f};

struct Look {
    Color skin;
    Color hair;
    Color trousers;
};
const Look LOOKS[VoterArt::LOOKS] = {
    {Rgb(0xF2C6A0), Rgb(0x5A3825), Rgb(0x3F5A8A)}, // Bob: a bob cut
    {Rgb(0xC98E63), Rgb(0x2E2522), Rgb(0x5B4A7A)}, // Bun: hair up in a bun
    {Rgb(0x8D5B3E), Rgb(0xE0533D), Rgb(0x2F6B5E)}, // Cap: a red cap
};
const Color SHIRTS[VoterArt::TYPES] = {Rgb(0xF27BB0), Rgb(0xA3A9B3), Rgb(0xF5C33B), Rgb(0x7BA05B)};

enum TypeIndex { PINK = 0, GRAY = 1, YELLOW = 2, TROLL = 3 };

// Where the body is in one pose: a bob up or down, a sway sideways, the hands, and where the eyes look.
struct Pose {
    float bob;
    float sway;
    P leftHand;
    P rightHand;
    float eyeShift;
};

Pose PoseOf(int type, int pose) {
    const P downLeft{23, 80}, downRight{67, 80};
    switch (type) {
    case PINK: { // cheering, arms up
        const Pose poses[3] = {
            {0, 0, {21, 31}, {69, 31}, 0}, {-3, 0, {19, 24}, {71, 24}, 0}, {-1, 0, {22, 29}, {75, 36}, 0}};
        return poses[pose];
    }
    case GRAY: { // undecided: looks one way, then the other
        const Pose poses[3] = {{0, -2, downLeft, downRight, -2.2f},
                               {0, 0, downLeft, downRight, 0},
                               {0, 2, downLeft, downRight, 2.2f}};
        return poses[pose];
    }
    case YELLOW: { // curious: a hand to the chin, then up with a question
        const Pose poses[3] = {
            {0, 0, downLeft, {53, 55}, 0}, {-3, 0, downLeft, {70, 34}, 1}, {-1, 0, downLeft, {67, 44}, 0.5f}};
        return poses[pose];
    }
    default: { // troll: shakes a fist
        const Pose poses[3] = {
            {0, 1, downLeft, {70, 31}, 0}, {-1, -1, downLeft, {73, 24}, 0}, {0, 1, downLeft, {68, 35}, 0}};
        return poses[pose];
    }
    }
}

void DrawFace(Canvas& c, int type, P head, float eyeShift, const Look& look) {
    const Area face = Area::Around(head, 20, 20);
    const P leftEye{head.x - 7 + eyeShift, head.y - 1};
    const P rightEye{head.x + 7 + eyeShift, head.y - 1};
    // Nose and cheeks first: the eyes and mouth go over them.
    c.Fill(
        face,
        [&](P p) {
            return Ellipse(p, {head.x + eyeShift * 0.5f, head.y + 4}, 2.2f, 1.8f);
        },
        Tone(look.skin, 0.82f));
    switch (type) {
    case PINK:
        for (float side : {-1.0f, 1.0f}) {
            c.Soft(
                face,
                [&](P p) {
                    return Circle(p, {head.x + side * 11.5f, head.y + 6}, 3.2f);
                },
                1.5f, Rgb(0xF25C8E, 0.55f));
        }
        // Eyes closed in a laugh, and a wide smile.
        c.Fill(
            face,
            [&](P p) {
                return Mn(Arc(p, leftEye, 3.4f, 1.3f, PI * 1.1f, PI * 1.9f),
                          Arc(p, rightEye, 3.4f, 1.3f, PI * 1.1f, PI * 1.9f));
            },
            OUTLINE);
        c.Fill(
            face,
            [&](P p) {
                return Arc(p, {head.x, head.y + 4}, 7.5f, 1.6f, PI * 0.15f, PI * 0.85f);
            },
            OUTLINE);
        break;
    case GRAY:
        // Unimpressed: flat eyes and a flat mouth.
        c.Fill(
            face,
            [&](P p) {
                return Mn(Capsule(p, leftEye - P{2.6f, 0}, leftEye + P{2.6f, 0}, 1.3f),
                          Capsule(p, rightEye - P{2.6f, 0}, rightEye + P{2.6f, 0}, 1.3f));
            },
            OUTLINE);
        c.Fill(
            face,
            [&](P p) {
                return Capsule(p, {head.x - 4.5f, head.y + 9}, {head.x + 4.5f, head.y + 9}, 1.3f);
            },
            OUTLINE);
        break;
    case YELLOW:
        // Curious: round eyes with a glint, raised brows, an "o" of a mouth.
        c.Fill(
            face, [&](P p) { return Mn(Ellipse(p, leftEye, 2.3f, 2.8f), Ellipse(p, rightEye, 2.3f, 2.8f)); },
            OUTLINE);
        c.Fill(
            face,
            [&](P p) {
                return Mn(Circle(p, leftEye + P{0.8f, -1}, 0.8f), Circle(p, rightEye + P{0.8f, -1}, 0.8f));
            },
            Rgb(0xFFFFFF));
        c.Fill(
            face,
            [&](P p) {
                return Mn(Arc(p, leftEye + P{0, -1}, 5.0f, 0.9f, PI * 1.25f, PI * 1.75f),
                          Arc(p, rightEye + P{0, -1}, 5.0f, 0.9f, PI * 1.25f, PI * 1.75f));
            },
            OUTLINE);
        c.Fill(
            face,
            [&](P p) {
                return Ellipse(p, {head.x + eyeShift * 0.5f, head.y + 10}, 2.4f, 2.8f);
            },
            OUTLINE);
        break;
    default:
        // Grumpy: brows down to the middle, a frown.
        c.Fill(
            face,
            [&](P p) {
                return Mn(Ellipse(p, leftEye + P{0, 1}, 2.0f, 2.3f),
                          Ellipse(p, rightEye + P{0, 1}, 2.0f, 2.3f));
            },
            OUTLINE);
        c.Fill(
            face,
            [&](P p) {
                return Mn(Capsule(p, leftEye + P{-3.5f, -4.5f}, leftEye + P{2.5f, -2.2f}, 1.3f),
                          Capsule(p, rightEye + P{3.5f, -4.5f}, rightEye + P{-2.5f, -2.2f}, 1.3f));
            },
            OUTLINE);
        c.Fill(
            face,
            [&](P p) {
                return Arc(p, {head.x, head.y + 15}, 6.0f, 1.4f, PI * 1.2f, PI * 1.8f);
            },
            OUTLINE);
        break;
    }
}

// The hair (or cap) over the head, as one distance.
float HairDistance(size_t look, P p, P head) {
    switch (look) {
    case 0: { // a bob: a cap of hair over the brow and down both sides
        float top = Mx(Circle(p, head + P{0, -3}, 21.5f), p.y - (head.y - 5));
        float sides = Mn(Capsule(p, head + P{-17, -6}, head + P{-16.5f, 10}, 5.2f),
                         Capsule(p, head + P{17, -6}, head + P{16.5f, 10}, 5.2f));
        return Mn(top, sides);
    }
    case 1: { // hair up in a bun
        float top = Mx(Circle(p, head + P{0, -2}, 20.5f), p.y - (head.y - 8));
        return Mn(top, Circle(p, head + P{0, -22}, 8.0f));
    }
    default: { // a cap with its brim to the front
        float dome = Mx(Circle(p, head + P{0, -4}, 20.5f), p.y - (head.y - 8));
        return Mn(dome, RoundRect(p, head + P{11, -8}, {14, 3.2f}, 3.0f));
    }
    }
}

Engine::TextureRef DrawVoter(size_t look, int type, int pose) {
    Canvas c(VoterArt::VOTER_WIDTH, VoterArt::VOTER_HEIGHT);
    const Look& l = LOOKS[look];
    const Color shirt = SHIRTS[type];
    const Pose at = PoseOf(type, pose);
    const P head{45 + at.sway, 37 + at.bob};
    const P leftShoulder{29, 61 + at.bob}, rightShoulder{61, 61 + at.bob};
    const P leftHand = at.leftHand + P{0, at.bob}, rightHand = at.rightHand + P{0, at.bob};

    auto legs = [&](P p) {
        return Mn(Capsule(p, {37, 84}, {37, 99}, 5.5f), Capsule(p, {53, 84}, {53, 99}, 5.5f));
    };
    auto shoes = [&](P p) {
        return Mn(Ellipse(p, {35.5f, 101}, 7.0f, 4.0f), Ellipse(p, {54.5f, 101}, 7.0f, 4.0f));
    };
    auto torso = [&](P p) { return RoundRect(p, {45, 72 + at.bob}, {19, 17}, 11); };
    auto arms = [&](P p) {
        return Mn(Capsule(p, leftShoulder, leftHand, 5.0f), Capsule(p, rightShoulder, rightHand, 5.0f));
    };
    auto hands = [&](P p) { return Mn(Circle(p, leftHand, 5.6f), Circle(p, rightHand, 5.6f)); };
    auto skull = [&](P p) { return Circle(p, head, 19); };
    auto hair = [&](P p) { return HairDistance(look, p, head); };

    // Each part is painted only over its own area, which keeps start-up quick.
    auto spanning = [](P a, P b, float grow) {
        return Area{Mn(a.x, b.x) - grow, Mn(a.y, b.y) - grow, Mx(a.x, b.x) + grow, Mx(a.y, b.y) + grow};
    };
    const Area legArea{28, 76, 62, 108};
    const Area torsoArea = Area::Around({45, 72 + at.bob}, 20, 18);
    const Area armArea =
        Area{Mn(leftHand.x, leftShoulder.x) - 7, Mn(leftHand.y, rightHand.y) - 7,
             Mx(rightHand.x, rightShoulder.x) + 7, Mx(Mx(leftHand.y, rightHand.y), leftShoulder.y) + 7};
    const Area headArea = Area::Around(head, 21, 21);
    const Area hairArea = Area::Around(head + P{3, -8}, 28, 32);

    // Ground shadow, then one dark outline around the whole figure, then the parts back to front.
    c.Soft(
        Area::Around({45, 103}, 30, 8),
        [&](P p) {
            return Ellipse(p, {45, 103}, 25, 4.5f);
        },
        3.0f, SHADOW);
    // Every part's outline goes down before any part's fill, so the outlines merge into one.
    c.Outline(legArea, legs, 2.6f, OUTLINE);
    c.Outline(legArea, shoes, 2.6f, OUTLINE);
    c.Outline(torsoArea, torso, 2.6f, OUTLINE);
    c.Outline(armArea, arms, 2.6f, OUTLINE);
    c.Outline(armArea, hands, 2.6f, OUTLINE);
    c.Outline(headArea, skull, 2.6f, OUTLINE);
    c.Outline(hairArea, hair, 2.6f, OUTLINE);
    c.Fill(legArea, legs, l.trousers);
    c.Shade(legArea, legs, {3, 0}, 3, SHADE);
    c.Fill(legArea, shoes, Tone(OUTLINE, 1.3f));
    c.Fill(torsoArea, torso, shirt);
    c.Shade(torsoArea, torso, {4, 4}, 5, SHADE);
    c.Shade(torsoArea, torso, {-3, -3}, 4, SHINE);
    if (type == PINK) {
        c.Fill(
            Area::Around({52, 70 + at.bob}, 7, 7),
            [&](P p) {
                return Heart(p, {52, 70 + at.bob}, 11);
            },
            Rgb(0xFFFFFF, 0.9f));
    } else if (type == TROLL) {
        c.Fill(
            spanning({40, 66 + at.bob}, {50, 76 + at.bob}, 2),
            [&](P p) {
                return Capsule(p, {40, 66 + at.bob}, {50, 76 + at.bob}, 1.6f);
            },
            Tone(shirt, 0.6f));
    }
    c.Outline(armArea, arms, 1.2f, Tone(shirt, 0.55f));
    c.Fill(armArea, arms, shirt);
    c.Shade(armArea, arms, {2, 2}, 3, SHADE);
    c.Fill(armArea, hands, l.skin);
    c.Fill(headArea, skull, l.skin);
    c.Shade(headArea, skull, {4, 4}, 6, SHADE);
    c.Fill(hairArea, hair, l.hair);
    c.Shade(hairArea, hair, {-3, -4}, 4, SHINE);
    DrawFace(c, type, head, at.eyeShift, l);
    return c.ToTexture(std::string(VoterArt::LOOK_NAMES[look]) + "." + VoterArt::TYPE_NAMES[type] + "." +
                       std::to_string(pose));
}

Engine::SpriteRef Named(Engine::TextureRef texture, std::string name, float pixelsPerUnit = 100.0f) {
    auto sprite = std::make_shared<Engine::Sprite>(*Engine::Sprite::Whole(std::move(texture), pixelsPerUnit));
    sprite->name = std::move(name);
    return sprite;
}

Engine::TextureRef DrawBackground() {
    Canvas c(540, 960);
    // Sky, a row of houses, then the square's paving; each shape painted over its own area only.
    c.FillWith(
        {0, 0, 540, 262}, [](P p) { return p.y - 260; },
        [](P p) { return Color::Lerp(Rgb(0xBFE4F2), Rgb(0xE9F6F1), Clamp(p.y / 260.0f, 0.0f, 1.0f)); });
    const Color houses[] = {Rgb(0xF4B9A0), Rgb(0xB8D8BA), Rgb(0xF7DFA0), Rgb(0xC9B8E6), Rgb(0xA9D3E0)};
    for (int i = 0; i < 6; ++i) {
        float x = -10.0f + static_cast<float>(i) * 100.0f;
        float top = 150.0f + static_cast<float>((i * 37) % 50);
        Color wall = houses[i % 5];
        auto house = [&](P p) {
            return RoundRect(p, {x + 45, (top + 290) * 0.5f}, {44, (290 - top) * 0.5f}, 8);
        };
        auto roof = [&](P p) { return RoundRect(p, {x + 45, top}, {50, 9}, 6); };
        auto both = [&](P p) { return Mn(house(p), roof(p)); };
        const Area houseArea{x - 8, top - 12, x + 98, 262};
        c.Outline(houseArea, both, 2.5f, Tone(OUTLINE, 1.4f));
        c.Fill(houseArea, house, wall);
        c.Shade(houseArea, house, {6, 0}, 6, SHADE);
        c.Fill(houseArea, roof, Tone(wall, 0.7f));
        for (int w = 0; w < 2; ++w) {
            P window{x + 25 + static_cast<float>(w) * 40, top + 45};
            auto pane = [&](P p) { return RoundRect(p, window, {9, 12}, 4); };
            const Area windowArea = Area::Around(window, 10, 13);
            c.Fill(windowArea, pane, Rgb(0xFFF6D8));
            c.Shade(windowArea, pane, {-2, -2}, 3, SHADE);
        }
    }
    c.FillWith(
        {0, 248, 540, 960}, [](P p) { return 250 - p.y; },
        [](P p) {
            return Color::Lerp(Rgb(0xF5E6C8), Rgb(0xE8D1A8), Clamp((p.y - 250) / 710.0f, 0.0f, 1.0f));
        });
    // Paving stones: soft, slightly lighter rounded tiles in staggered rows.
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 7; ++col) {
            P at{static_cast<float>(col) * 84.0f + (row % 2 ? 42.0f : 0.0f),
                 300.0f + static_cast<float>(row) * 58.0f};
            auto tile = [&](P p) { return RoundRect(p, at, {36, 23}, 10); };
            c.Fill(Area::Around(at, 37, 24), tile, Rgb(0xFFF4DE, 0.35f));
        }
    }
    // Bunting strung across the top.
    const Color flags[] = {Rgb(0xF27BB0), Rgb(0xF5C33B), Rgb(0x6CC3C1), Rgb(0xA98BD9)};
    auto ropeY = [](float x) { return 96.0f + 26.0f * std::sin(x / 540.0f * PI); };
    auto rope = [&](P p) { return Abs(p.y - ropeY(p.x)) - 1.5f; };
    c.Fill({0, 88, 540, 128}, rope, Tone(OUTLINE, 1.2f));
    for (int i = 0; i < 13; ++i) {
        float x = 20.0f + static_cast<float>(i) * 42.0f;
        float y = ropeY(x);
        // A downward triangle hanging from the rope.
        auto flag = [&](P p) {
            P d = p - P{x, y};
            float side = (Abs(d.x) * 1.6f + d.y - 30.0f) * 0.53f;
            return Mx(side, -d.y);
        };
        const Area flagArea{x - 22, y - 4, x + 22, y + 34};
        c.Outline(flagArea, flag, 1.8f, OUTLINE);
        c.Fill(flagArea, flag, flags[i % 4]);
    }
    return c.ToTexture("VoterBackground");
}

Engine::TextureRef DrawPanel() {
    Canvas c(460, 580);
    const Area all = c.Whole();
    auto card = [](P p) { return RoundRect(p, {230, 284}, {218, 276}, 36); };
    c.Soft(
        all,
        [&](P p) {
            return card(p - P{0, 8});
        },
        10, SHADOW);
    c.Outline(all, card, 5, OUTLINE);
    c.Fill(all, card, Rgb(0xFFF7E8));
    c.Shade(all, card, {0, 14}, 12, Rgb(0xE9C9A6, 0.5f));
    return c.ToTexture("VoterPanel");
}

Engine::TextureRef DrawButton() {
    Canvas c(290, 100);
    const Area all = c.Whole();
    auto pill = [](P p) { return RoundRect(p, {145, 48}, {138, 42}, 40); };
    c.Soft(
        all,
        [&](P p) {
            return pill(p - P{0, 5});
        },
        5, SHADOW);
    c.Outline(all, pill, 4, OUTLINE);
    c.Fill(all, pill, Rgb(0xFFFFFF));
    c.Shade(all, pill, {0, 12}, 8, Rgb(0x000000, 0.18f));
    c.Shade(all, pill, {0, -10}, 6, Rgb(0xFFFFFF, 0.4f));
    return c.ToTexture("VoterButton");
}

Engine::TextureRef DrawMegaphone() {
    Canvas c(220, 160);
    const Area all = c.Whole();
    // A megaphone turned up and to the right, with sound rings in front of it.
    auto cone = [](P p) {
        // A quadrilateral from the mouthpiece (left) widening to the bell (right).
        P a{50, 80}, b{140, 40}, d{140, 120}, e{50, 100};
        auto side = [&](P u, P v) {
            P edge = v - u;
            P n{edge.y, -edge.x};
            return P::Dot(p - u, n.Normalized());
        };
        return Mx(Mx(side(a, b), side(b, d)), Mx(side(d, e), side(e, a)));
    };
    auto bell = [](P p) { return Ellipse(p, {140, 80}, 14, 42); };
    auto grip = [](P p) { return Capsule(p, {72, 100}, {66, 128}, 8); };
    auto mouthpiece = [](P p) { return RoundRect(p, {42, 90}, {12, 12}, 5); };
    auto all3 = [&](P p) { return Mn(Mn(cone(p), bell(p)), Mn(grip(p), mouthpiece(p))); };
    c.Soft(
        all,
        [&](P p) {
            return all3(p - P{0, 6});
        },
        6, SHADOW);
    c.Outline(all, all3, 4, OUTLINE);
    c.Fill(all, grip, Rgb(0x3F5A8A));
    c.Fill(all, mouthpiece, Rgb(0x3F5A8A));
    c.Fill(all, cone, Rgb(0xE0533D));
    c.Shade(all, cone, {0, 10}, 8, SHADE);
    c.Shade(all, cone, {0, -8}, 6, SHINE);
    c.Fill(all, bell, Rgb(0xF7DFA0));
    c.Shade(all, bell, {5, 0}, 6, SHADE);
    for (int ring = 0; ring < 3; ++ring) {
        float r = 26.0f + static_cast<float>(ring) * 16.0f;
        c.Fill(
            all,
            [&](P p) {
                return Arc(p, {150, 80}, r, 3.0f, -PI * 0.28f, PI * 0.28f);
            },
            OUTLINE);
    }
    return c.ToTexture("VoterMegaphone");
}

Engine::TextureRef DrawHeart() {
    Canvas c(32, 32);
    auto heart = [](P p) { return Heart(p, {16, 15}, 28); };
    c.Fill(c.Whole(), heart, Rgb(0xFFFFFF));
    c.Shade(c.Whole(), heart, {2, 3}, 3, Rgb(0x000000, 0.15f));
    return c.ToTexture("VoterHeart");
}

Engine::TextureRef DrawSpark() {
    Canvas c(16, 16);
    c.Soft(
        c.Whole(),
        [](P p) {
            return Circle(p, {8, 8}, 4.5f);
        },
        3.0f, Rgb(0xFFFFFF));
    return c.ToTexture("VoterSpark");
}

} // namespace

const VoterArt& GetVoterArt() {
    static const VoterArt art = [] {
        VoterArt made;
        for (size_t look = 0; look < VoterArt::LOOKS; ++look) {
            for (size_t type = 0; type < VoterArt::TYPES; ++type) {
                const std::string clipName =
                    std::string(VoterArt::LOOK_NAMES[look]) + "." + VoterArt::TYPE_NAMES[type];
                for (size_t pose = 0; pose < VoterArt::POSES; ++pose) {
                    made.voters[look][type][pose] =
                        Named(DrawVoter(look, static_cast<int>(type), static_cast<int>(pose)), clipName);
                }
            }
        }
        made.background = Named(DrawBackground(), "VoterBackground");
        made.panel = Named(DrawPanel(), "VoterPanel");
        made.button = Named(DrawButton(), "VoterButton");
        made.megaphone = Named(DrawMegaphone(), "VoterMegaphone");
        made.heart = Named(DrawHeart(), "VoterHeart");
        made.spark = Named(DrawSpark(), "VoterSpark");
        const auto& cheer = made.voters[0][PINK];
        made.cheerFrames = {cheer[0], cheer[1], cheer[2], cheer[1]};
        auto white = std::make_shared<Engine::Texture>("VoterWhite", 4, 4);
        white->Fill(Engine::Texture::Pack({1, 1, 1, 1}));
        made.white = Named(white, "VoterWhite");
        return made;
    }();
    return art;
}

} // namespace Game::Content
