/*
 * Paints the stall scenery and the interface pictures onto a Canvas the caller supplies, in pixels
 * with y growing downwards. Depth comes from call order alone: what is drawn later covers what
 * came before, so moving a statement changes what is hidden. Background assembles its scene from
 * the file-local helpers, far to near, while the other public functions each paint one
 * self-contained picture. Buildings and wood grain use fixed seeds, so they come out the same on
 * each run.
 */
#include "SceneryArt.h"

#include "ArtKit.h"

namespace Game::Content::Art {

namespace {

// Offsets and radii scale with s about `at`. The four parts form one union so that the translucent
// colour is laid down once; separate draws would show darker patches where the puffs overlap.
void Cloud(Canvas& c, Vector2 at, float s) {
    Union puff{Union{Circle{at + Vector2{-30.0f, 4.0f} * s, 20.0f * s},
                     Circle{at + Vector2{-6.0f, -10.0f} * s, 27.0f * s}},
               Union{Circle{at + Vector2{22.0f, 0.0f} * s, 22.0f * s},
                     RoundRect{at + Vector2{-4.0f, 14.0f} * s, Vector2{48.0f, 10.0f} * s, 10.0f * s}}};
    // The same silhouette, 5 * s lower, goes down first, so the white puff leaves it showing
    // mainly as a shaded underside.
    c.Soft(Moved{puff, Vector2{0.0f, 5.0f * s}}, 2.0f, Hex(0x8FCFD6, 0.5f));
    c.Soft(puff, 1.2f, Hex(0xFFFFFF, 0.92f));
}

// Draws a one-colour silhouette growing up from `foot`. The first control point sits straight
// above the foot, so the trunk leaves the ground vertically and takes up most of `lean` near the
// top; a negative lean bends it left.
void Palm(Canvas& c, Vector2 foot, float height, float lean, const Color& colour) {
    Vector2 top = foot + Vector2{lean, -height};
    Strokes trunk;
    trunk.r = 6.0f;
    trunk.lines.push_back(CubicCurve(foot, foot + Vector2{0.0f, -height * 0.5f},
                                     top + Vector2{-lean * 0.6f, height * 0.2f}, top, 10));
    c.Fill(trunk, colour);
    for (int i = 0; i < 6; ++i) {
        // Six angles fan from -9 to -171 degrees in steps of 32.4; with y downwards, negative
        // angles point up.
        float a = -PI * 0.05f - PI * 0.9f * static_cast<float>(i) / 5.0f;
        // Flattening the sine and adding 0.25 makes the outer fronds droop: at -9 degrees y is
        // about +0.14 (down), while at -73.8 degrees it is about -0.42 (up).
        Vector2 dir{std::cos(a), std::sin(a) * 0.7f + 0.25f};
        Strokes frond;
        frond.r = 5.0f;
        frond.lines.push_back(CubicCurve(top, top + dir * 26.0f + Vector2{0.0f, -10.0f}, top + dir * 48.0f,
                                         top + dir * 60.0f + Vector2{0.0f, 16.0f}, 8));
        c.Fill(frond, colour);
    }
    c.Fill(Circle{top + Vector2{0.0f, 4.0f}, 7.0f}, colour);
}

// Both rows of buildings draw from one generator, so adding, removing or reordering a Range call
// reshapes every building after it.
void Skyline(Canvas& c, float baseline) {
    Scatter rnd(11);
    float x = -10.0f;
    while (x < SCREEN_WIDTH) {
        float w = rnd.Range(48.0f, 86.0f);
        float h = rnd.Range(70.0f, 190.0f);
        RoundRect b = RoundRect::FromCorners(x, baseline - h, x + w - 6.0f, baseline, 4.0f);
        c.Fill(b, Hex(0x86CFCB));
        // Windows stay inside the wall. A column starts before x + w - 18 and is 8 wide, so it
        // ends at least 4 pixels short of the wall's edge at x + w - 6; a 48-pixel step gives two
        // columns, at x + 9 and x + 25.
        for (float wy = baseline - h + 14.0f; wy < baseline - 16.0f; wy += 22.0f) {
            for (float wx = x + 9.0f; wx < x + w - 18.0f; wx += 16.0f) {
                c.Fill(RoundRect::FromCorners(wx, wy, wx + 8.0f, wy + 11.0f, 1.5f), Hex(0xB4E6DE));
            }
        }
        x += w;
    }
    // The nearer, darker row is lower and has gaps of 30 to 70 pixels (10 from the inset plus the
    // random 20 to 60), through which the first row shows.
    x = 20.0f;
    while (x < SCREEN_WIDTH) {
        float w = rnd.Range(60.0f, 110.0f);
        float h = rnd.Range(40.0f, 90.0f);
        c.Fill(RoundRect::FromCorners(x, baseline - h, x + w - 10.0f, baseline, 6.0f), Hex(0x67B9B6));
        x += w + rnd.Range(20.0f, 60.0f);
    }
}

void Awning(Canvas& c) {
    const float stripe = 54.0f;
    const float hem = 96.0f;
    // The cloth runs 20 pixels past the top and sides of the screen, which puts its outline there
    // out of view and leaves only the hem edged.
    RoundRect cloth = RoundRect::FromCorners(-20.0f, -20.0f, SCREEN_WIDTH + 20.0f, hem, 0.0f);
    std::vector<Circle> scallops;
    // One half-stripe circle is centred under each stripe, so scallops and colours line up.
    // Running one stripe past the screen width keeps the right edge covered.
    for (float x = stripe * 0.5f; x < SCREEN_WIDTH + stripe; x += stripe) {
        scallops.push_back({{x, hem}, stripe * 0.5f});
    }
    // Union joins just two shapes of fixed type, so the cloth and a variable number of scallops
    // are merged here by taking the smallest distance.
    auto distance = [&](Vector2 p) {
        float d = cloth.Distance(p);
        for (const Circle& s : scallops) {
            d = std::min(d, s.Distance(p));
        }
        return d;
    };
    // Adapts the lambda to the Distance and Bounds pair the other shapes have. It holds a
    // reference, so it must not outlive this call. A local class can't read the local `hem`, so 96
    // is repeated; the extra 28 covers the 27-pixel scallops, and both must follow any change to
    // `hem` or `stripe`.
    struct Shape {
        decltype(distance)& f;
        float Distance(Vector2 p) const { return f(p); }
        Box Bounds() const { return {-20.0f, -20.0f, SCREEN_WIDTH + 20.0f, 96.0f + 28.0f}; }
    } awning{distance};

    c.Shadow(awning, {0.0f, 12.0f}, 10.0f, Hex(0x1E4E58, 0.35f));
    c.Outline(awning, 4.0f, OUTLINE);
    c.Fill(awning, PaintFn{[&](Vector2 p) {
               // Comparing the remainder with 0 keeps the stripes alternating left of x = 0 too,
               // where -1 % 2 gives -1 and so picks cream.
               bool red = static_cast<int>(std::floor(p.x / stripe)) % 2 == 0;
               Color base = red ? Hex(0xE4513B) : Hex(0xFFF1D8);
               // Folds: each stripe darkens towards its edges, and the cloth towards its hem.
               float u = p.x / stripe - std::floor(p.x / stripe);
               float fold = 0.92f + 0.08f * std::sin(u * PI);
               float hemShade = 1.0f - 0.12f * std::clamp((p.y - 40.0f) / 80.0f, 0.0f, 1.0f);
               return Shade(base, fold * hemShade);
           }});
    // The valance bar along the top.
    RoundRect bar = RoundRect::FromCorners(-20.0f, -20.0f, SCREEN_WIDTH + 20.0f, 24.0f, 0.0f);
    c.Outline(bar, 3.0f, OUTLINE);
    c.Fill(bar, Linear::Vertical(0.0f, Hex(0xC23A2A), 24.0f, Hex(0x9E2A20)));
    for (float x = 18.0f; x < SCREEN_WIDTH; x += 36.0f) {
        c.Fill(Circle{{x, 12.0f}, 3.0f}, Hex(0xF5C85A));
    }
}

void StringLights(Canvas& c) {
    Vector2 a{28.0f, 146.0f};
    Vector2 b{SCREEN_WIDTH - 28.0f, 146.0f};
    std::vector<Vector2> wire;
    for (int i = 0; i <= 40; ++i) {
        float t = static_cast<float>(i) / 40.0f;
        // 4t(1 - t) is 0 at both ends and 1 in the middle, so the wire sags as a parabola from y =
        // 146 to y = 180.
        wire.push_back(Vector2::Lerp(a, b, t) + Vector2{0.0f, 34.0f * 4.0f * t * (1.0f - t)});
    }
    c.Fill(Strokes{{wire}, 1.5f}, Hex(0x3A2820, 0.8f));
    const Color bulbs[] = {Hex(0xFFD54A), Hex(0xFF7A59), Hex(0x7FE0A0), Hex(0x7FC8FF), Hex(0xFF9FD0)};
    // Ten bulbs at elevenths of the span leave the wire's two ends bare. Their height repeats the
    // wire's sag formula plus 8, so a change to the 34 must be made in both places or the bulbs
    // leave the wire.
    for (int i = 1; i < 11; ++i) {
        float t = static_cast<float>(i) / 11.0f;
        Vector2 p = Vector2::Lerp(a, b, t) + Vector2{0.0f, 34.0f * 4.0f * t * (1.0f - t) + 8.0f};
        Color col = bulbs[i % 5];
        // The glow goes under the cap and the bulb. The bulb comes after the cap and overlaps its
        // lower 2 pixels, so no gap shows between them.
        c.Soft(Circle{p, 9.0f}, 7.0f, WithAlpha(col, 0.45f));
        c.Fill(RoundRect{p + Vector2{0.0f, -7.0f}, {3.0f, 2.5f}, 1.0f}, Hex(0x4A4A4A));
        Toon(c, Ellipse{p, 5.0f, 6.5f}, col, 1.5f);
        c.Fill(Circle{p + Vector2{-1.5f, -2.0f}, 1.5f}, Hex(0xFFFFFF, 0.85f));
    }
}

// The post starts at y = 60, behind the awning, and ends 10 pixels below STALL_TOP, behind the
// wooden front. Both ends are hidden only because Background draws those two later.
void Post(Canvas& c, float x0, float x1) {
    RoundRect post = RoundRect::FromCorners(x0, 60.0f, x1, STALL_TOP + 10.0f, 3.0f);
    c.Outline(post, 3.0f, OUTLINE);
    c.Fill(post, Linear{{x0, 0.0f}, {x1, 0.0f}, WOOD_LIGHT, WOOD_DARK});
}

// Colours one point of horizontal planking. The plank index picks the base shade and shifts the
// noise so that neighbours differ: with top 560 and height 64, y = 700 lies in plank 2, 12 pixels
// down.
Color WoodGrain(Vector2 p, float top, float plankHeight, uint32_t seed) {
    int plank = static_cast<int>(std::floor((p.y - top) / plankHeight));
    float inPlank = (p.y - top) - static_cast<float>(plank) * plankHeight;
    // Noise varies slowly along x (a cell is about 56 pixels) and quickly along y (about 3.6
    // pixels), which stretches the grain along the plank.
    float grain = Noise(p.x * 0.018f + static_cast<float>(plank) * 7.3f, inPlank * 0.28f, seed);
    // The second coordinate is constant within a plank, so this streak changes only along its
    // length and tints the full height together.
    float streak = Noise(p.x * 0.004f, static_cast<float>(plank) * 3.1f, seed + 9u);
    Color base = plank % 2 == 0 ? WOOD : Shade(WOOD, 0.94f);
    float k = 0.86f + 0.16f * grain + 0.06f * streak;
    // Dark seams between planks, a bright edge under each seam.
    if (inPlank < 2.5f) {
        k *= 0.55f;
    } else if (inPlank < 5.0f) {
        k *= 1.08f;
    }
    return Shade(base, k);
}

} // namespace

void Background(Canvas& c) {
    const float w = SCREEN_WIDTH;
    const float h = SCREEN_HEIGHT;
    c.Fill(RoundRect::FromCorners(0.0f, 0.0f, w, STALL_TOP, 0.0f),
           Linear::Vertical(90.0f, Hex(0x36ADC0), 500.0f, Hex(0xC6F0E4)));
    c.Soft(Circle{{424.0f, 230.0f}, 48.0f}, 30.0f, Hex(0xFFF6C8, 0.7f));
    c.Fill(Circle{{424.0f, 230.0f}, 34.0f}, Hex(0xFFF3C0));
    Cloud(c, {110.0f, 230.0f}, 1.0f);
    Cloud(c, {330.0f, 310.0f}, 0.75f);
    Cloud(c, {520.0f, 180.0f}, 0.6f);
    // Buildings end at y = 510 and palms at 512, below the street's top at 500. The street drawn
    // next hides their feet, so no sky shows under them.
    Skyline(c, 510.0f);
    Palm(c, {74.0f, 512.0f}, 150.0f, 18.0f, Hex(0x3C9D95));
    Palm(c, {470.0f, 512.0f}, 120.0f, -14.0f, Hex(0x3C9D95));
    // The street in front of the stall.
    c.Fill(RoundRect::FromCorners(0.0f, 500.0f, w, STALL_TOP, 0.0f),
           Linear::Vertical(500.0f, Hex(0xEBD7AE), STALL_TOP, Hex(0xD6BB8A)));
    c.Fill(RoundRect::FromCorners(0.0f, 498.0f, w, 504.0f, 0.0f), Hex(0xBFA27A));

    // The posts stick out 6 pixels past the screen, leaving one outlined edge in view. The awning
    // has to follow them to cover their tops; the wire starts at x = 28, just inside the left
    // post's edge at 26.
    Post(c, -6.0f, 26.0f);
    Post(c, w - 26.0f, w + 6.0f);
    StringLights(c);
    Awning(c);

    // The stall's wooden front, where the ingredient sources stand.
    RoundRect front = RoundRect::FromCorners(-10.0f, STALL_TOP, w + 10.0f, h + 10.0f, 0.0f);
    c.Fill(front, PaintFn{[](Vector2 p) { return WoodGrain(p, STALL_TOP, 64.0f, 5u); }});
    c.Fill(RoundRect::FromCorners(-10.0f, STALL_TOP - 3.0f, w + 10.0f, STALL_TOP + 3.0f, 0.0f), OUTLINE);
    c.InnerShade(front, {0.0f, 26.0f}, 18.0f, Hex(0x2A1408, 0.45f));
    // Extending 40 pixels past both sides keeps the soft ends off the screen, so the darkening
    // fades in only from above.
    c.Soft(RoundRect::FromCorners(-40.0f, h - 30.0f, w + 40.0f, h + 60.0f, 0.0f), 40.0f,
           Hex(0x2A1408, 0.35f));
}

void Counter(Canvas& c) {
    const float w = SCREEN_WIDTH;
    RoundRect face = RoundRect::FromCorners(-10.0f, 34.0f, w + 10.0f, COUNTER_HEIGHT + 10.0f, 0.0f);
    c.Fill(face, PaintFn{[](Vector2 p) {
               // Upright boards: the grain runs up and down.
               int board = static_cast<int>(std::floor((p.x + 45.0f) / 90.0f));
               float inBoard = (p.x + 45.0f) - static_cast<float>(board) * 90.0f;
               float grain = Noise(inBoard * 0.3f + static_cast<float>(board) * 11.0f, p.y * 0.02f, 3u);
               float k =
                   (0.84f + 0.16f * grain) * (1.0f - 0.25f * std::clamp((p.y - 40.0f) / 80.0f, 0.0f, 1.0f));
               if (inBoard < 2.5f) {
                   k *= 0.55f;
               }
               return Shade(board % 2 == 0 ? Hex(0xC7874A) : Hex(0xBE7E42), k);
           }});
    // A woven band across the front.
    RoundRect band = RoundRect::FromCorners(-10.0f, 62.0f, w + 10.0f, 84.0f, 0.0f);
    c.Outline(band, 2.0f, OUTLINE);
    c.Fill(band, PaintFn{[](Vector2 p) {
               // The pattern repeats every 28 pixels, with u and v measured from the middle of
               // each tile and of the band (y = 73). The diamond is 10 pixels to each side and
               // about 7.7 up and down.
               float u = std::fmod(p.x, 28.0f) - 14.0f;
               float v = p.y - 73.0f;
               bool diamond = std::fabs(u) + std::fabs(v) * 1.3f < 10.0f;
               bool dot = std::fabs(u) + std::fabs(v) < 3.5f;
               // The dot lies wholly inside the diamond, so it has to be tested first or it would
               // never show.
               return dot ? Hex(0xE4513B) : diamond ? Hex(0xFFF1D8) : Hex(0x2C9CA4);
           }});
    // The top the bowl stands on, with its front lip casting a shadow.
    RoundRect top = RoundRect::FromCorners(-10.0f, 4.0f, w + 10.0f, 38.0f, 6.0f);
    c.Shadow(top, {0.0f, 6.0f}, 5.0f, Hex(0x2A1408, 0.45f));
    c.Outline(top, 3.0f, OUTLINE);
    c.Fill(top, Linear::Vertical(4.0f, Hex(0xFAE8C0), 38.0f, Hex(0xE6C288)));
    c.Fill(RoundRect::FromCorners(-10.0f, 28.0f, w + 10.0f, 38.0f, 4.0f), Hex(0xD9AE6E));
    c.Fill(Capsule{{0.0f, 27.0f}, {w, 27.0f}, 1.2f}, Hex(0xFFF6DE, 0.9f));
}

void StockPip(Canvas& c) {
    // A radius of 6.5 leaves 2.5 pixels on each side of the 18-pixel canvas for the outline.
    Circle pip{{9.0f, 9.0f}, 6.5f};
    Toon(c, pip, Radial{{7.0f, 7.0f}, 8.0f, Hex(0xFFE98A), Hex(0xF0A020)}, 1.8f);
    c.Fill(Circle{{7.0f, 6.5f}, 1.8f}, Hex(0xFFFFFF, 0.85f));
}

void RefillBadge(Canvas& c) {
    // The pill is 29 pixels high, so RoundRect caps the radius of 15 at 14.5 and the ends become
    // half circles. The gradient's 32 below is BADGE_HEIGHT - 4 written out and must follow it.
    RoundRect pill = RoundRect::FromCorners(3.0f, 3.0f, BADGE_WIDTH - 3.0f, BADGE_HEIGHT - 4.0f, 15.0f);
    c.Shadow(pill, {0.0f, 2.0f}, 1.5f, SHADOW);
    Toon(c, pill, Linear::Vertical(3.0f, Hex(0x74D67E), 32.0f, Hex(0x2E9A48)), 2.5f);
    c.Soft(RoundRect::FromCorners(12.0f, 6.0f, BADGE_WIDTH - 12.0f, 13.0f, 3.5f), 1.5f, Hex(0xFFFFFF, 0.35f));
    // A circular arrow: the ring runs clockwise and ends in a head.
    Vector2 centre{24.0f, 17.5f};
    float r = 7.5f;
    // The ring covers 270 degrees, from the upper right through the bottom to the upper left,
    // which leaves the top quarter open for the head.
    Arc ring{centre, r, 3.6f, -0.25f * PI, 1.25f * PI};
    float tip = -0.25f * PI;
    Vector2 end = centre + Vector2{std::cos(tip), std::sin(tip)} * r;
    Vector2 along{-std::sin(tip), std::cos(tip)}; // direction of travel at the start, reversed below
    Vector2 out{std::cos(tip), std::sin(tip)};
    Polygon head{{end - along * 5.5f, end + out * 5.0f + along * 1.5f, end - out * 5.0f + along * 1.5f}};
    // Outlining ring and head as one union keeps a dark line from crossing the arrow where they
    // meet.
    Union arrow{ring, head};
    c.Outline(arrow, 1.8f, OUTLINE);
    c.Fill(arrow, WHITE);
    Union plus{Capsule{{47.0f, 17.5f}, {63.0f, 17.5f}, 2.6f}, Capsule{{55.0f, 9.5f}, {55.0f, 25.5f}, 2.6f}};
    c.Outline(plus, 1.8f, OUTLINE);
    c.Fill(plus, WHITE);
}

void TrashBin(Canvas& c) {
    c.Soft(Ellipse{{46.0f, 103.0f}, 36.0f, 5.0f}, 3.0f, SHADOW);
    // Growing the polygon by 3 pixels also rounds its corners, which a plain Polygon can't do.
    Grown body{Polygon{{{16.0f, 34.0f}, {74.0f, 34.0f}, {68.0f, 101.0f}, {22.0f, 101.0f}}}, 3.0f};
    c.Outline(body, 3.0f, OUTLINE);
    c.Fill(body, Linear{{14.0f, 0.0f}, {76.0f, 0.0f}, Hex(0x9DB6C2), Hex(0x5B7381)});
    for (float x : {-16.0f, 0.0f, 16.0f}) {
        // Each rib's offset shrinks to 85% at the bottom (16 becomes 13.6), so the ribs lean
        // inwards with the tapering body.
        c.Fill(Capsule{{45.0f + x, 46.0f}, {45.0f + x * 0.85f, 92.0f}, 3.0f}, Hex(0x4E6472, 0.7f));
        c.Fill(Capsule{{47.5f + x, 46.0f}, {47.5f + x * 0.85f, 92.0f}, 1.0f}, Hex(0xC8DAE2, 0.7f));
    }
    c.InnerShade(body, {-6.0f, 0.0f}, 4.0f, Hex(0x2C3E4A, 0.3f));
    // The cut-out shares the outer shape's lower edge at y = 26, leaving an arch with two 6-pixel
    // legs. The lid, drawn afterwards from y = 21, hides the open ends.
    Subtract handle{RoundRect::FromCorners(33.0f, 9.0f, 57.0f, 26.0f, 6.0f),
                    RoundRect::FromCorners(39.0f, 14.5f, 51.0f, 26.0f, 3.0f)};
    Toon(c, handle, Hex(0x6E8796), 3.0f);
    RoundRect lid = RoundRect::FromCorners(8.0f, 21.0f, 82.0f, 36.0f, 6.0f);
    Toon(c, lid, Linear::Vertical(21.0f, Hex(0xB7CDD8), 36.0f, Hex(0x6E8796)), 3.0f);
    c.Fill(Capsule{{16.0f, 25.0f}, {74.0f, 25.0f}, 1.3f}, Hex(0xFFFFFF, 0.6f));
}

void OrderBubble(Canvas& c) {
    // The tail's two upper corners lie inside the rounded body, so the union has one continuous
    // edge and its outline doesn't cut the tail off.
    Union bubble{RoundRect::FromCorners(8.0f, 6.0f, 172.0f, 116.0f, 30.0f),
                 Polygon{{{38.0f, 104.0f}, {18.0f, 143.0f}, {76.0f, 112.0f}}}};
    c.Shadow(bubble, {3.0f, 5.0f}, 4.0f, SHADOW);
    c.Outline(bubble, 4.0f, OUTLINE);
    c.Fill(bubble, Linear::Vertical(6.0f, WHITE, 140.0f, Hex(0xE9EEF3)));
    c.Soft(RoundRect::FromCorners(24.0f, 13.0f, 110.0f, 22.0f, 4.0f), 2.0f, Hex(0xFFFFFF, 0.9f));
}

void Panel(Canvas& c) {
    RoundRect frame = RoundRect::FromCorners(12.0f, 8.0f, PANEL_WIDTH - 12.0f, PANEL_HEIGHT - 16.0f, 40.0f);
    c.Shadow(frame, {0.0f, 8.0f}, 8.0f, Hex(0x2A1A10, 0.35f));
    Toon(c, frame, Linear::Vertical(8.0f, Hex(0xEAA862), PANEL_HEIGHT - 16.0f, Hex(0xB8723A)), 5.0f);
    c.Soft(RoundRect::FromCorners(40.0f, 13.0f, PANEL_WIDTH - 40.0f, 19.0f, 3.0f), 2.0f,
           Hex(0xFFFFFF, 0.35f));
    RoundRect inner = RoundRect::FromCorners(30.0f, 28.0f, PANEL_WIDTH - 30.0f, PANEL_HEIGHT - 36.0f, 28.0f);
    c.Outline(inner, 3.0f, Hex(0x8A5028));
    c.Fill(inner, Linear::Vertical(28.0f, Hex(0xFFFAEE), PANEL_HEIGHT - 36.0f, Hex(0xF6E4C2)));
    c.InnerShade(inner, {0.0f, 8.0f}, 6.0f, Hex(0x8A5028, 0.25f));
    // The studs sit on the frame where the inner panel's corners round away: (31, 26) is about 10
    // pixels inside the frame's edge and 12 outside the inner one, enough for a radius of 6.
    // Changing either corner radius can break that fit.
    for (Vector2 p :
         {Vector2{31.0f, 26.0f}, Vector2{PANEL_WIDTH - 31.0f, 26.0f}, Vector2{31.0f, PANEL_HEIGHT - 34.0f},
          Vector2{PANEL_WIDTH - 31.0f, PANEL_HEIGHT - 34.0f}}) {
        Toon(c, Circle{p, 6.0f}, Radial{p + Vector2{-2.0f, -2.0f}, 8.0f, Hex(0xFFE9A0), Hex(0xC98A2A)}, 2.0f);
    }
}

void Button(Canvas& c) {
    RoundRect lip = RoundRect::FromCorners(6.0f, 14.0f, BUTTON_WIDTH - 6.0f, BUTTON_HEIGHT - 4.0f, 34.0f);
    RoundRect face = RoundRect::FromCorners(6.0f, 5.0f, BUTTON_WIDTH - 6.0f, BUTTON_HEIGHT - 14.0f, 34.0f);
    c.Shadow(lip, {0.0f, 2.0f}, 2.0f, SHADOW);
    // One outline surrounds both parts. Filling the lip first and the face over it leaves a
    // 10-pixel strip of lip below the face, which gives the button its thickness.
    c.Outline(Union{lip, face}, 4.0f, OUTLINE);
    c.Fill(lip, Hex(0xB4541C));
    c.Fill(face, Linear::Vertical(5.0f, Hex(0xFFBE55), BUTTON_HEIGHT - 14.0f, Hex(0xF07E22)));
    c.Soft(RoundRect::FromCorners(28.0f, 12.0f, BUTTON_WIDTH - 28.0f, 30.0f, 9.0f), 3.0f,
           Hex(0xFFFFFF, 0.4f));
}

void Logo(Canvas& c) {
    const float s = 1.45f;
    CupGeometry cup{{200.0f, 74.0f}, s};
    // Steam comes first so that the cup, centred on x = 200 like the middle plume, covers whatever
    // reaches behind it.
    for (int i = 0; i < 3; ++i) {
        Steam(c, {170.0f + 30.0f * static_cast<float>(i), 52.0f}, 46.0f, 8.0f, 2.1f * static_cast<float>(i),
              0.85f);
    }
    PaperCup(c, cup);
    PorridgeInCup(c, cup);
    // Toppings go on after the porridge and in rising order, so a higher number lies over a lower
    // one where they overlap.
    for (int topping = 2; topping <= 6; ++topping) {
        Topping(c, topping, cup.rim, s);
    }

    // A ribbon across the front with the name on it.
    Polygon tailL{{{40.0f, 154.0f}, {88.0f, 150.0f}, {88.0f, 190.0f}, {40.0f, 194.0f}, {56.0f, 174.0f}}};
    Polygon tailR{{{360.0f, 154.0f}, {312.0f, 150.0f}, {312.0f, 190.0f}, {360.0f, 194.0f}, {344.0f, 174.0f}}};
    for (const Polygon& t : {tailL, tailR}) {
        Toon(c, t, Hex(0xA8321F), 3.0f);
    }
    RoundRect ribbon = RoundRect::FromCorners(70.0f, 138.0f, 330.0f, 184.0f, 10.0f);
    c.Shadow(ribbon, {0.0f, 4.0f}, 3.0f, SHADOW);
    Toon(c, ribbon, Linear::Vertical(138.0f, Hex(0xF0644A), 184.0f, Hex(0xC83A26)), 3.5f);
    c.Soft(RoundRect::FromCorners(84.0f, 143.0f, 316.0f, 148.0f, 2.0f), 1.5f, Hex(0xFFFFFF, 0.35f));
    Strokes word = Lettering("LUGAW", {110.0f, 146.0f}, 28.0f, 30.0f, 11.0f, 4.2f);
    c.Outline(word, 2.5f, OUTLINE);
    c.Fill(word, Linear::Vertical(144.0f, Hex(0xFFFBEF), 178.0f, Hex(0xFFE2A0)));

    // Sparkles.
    for (Vector2 p : {Vector2{96.0f, 48.0f}, Vector2{304.0f, 30.0f}, Vector2{322.0f, 96.0f}}) {
        // Eight points alternate between 9 pixels out along the axes and 2.2 on each axis along
        // the diagonals, making a thin four-pointed star.
        Polygon star{{p + Vector2{0.0f, -9.0f}, p + Vector2{2.2f, -2.2f}, p + Vector2{9.0f, 0.0f},
                      p + Vector2{2.2f, 2.2f}, p + Vector2{0.0f, 9.0f}, p + Vector2{-2.2f, 2.2f},
                      p + Vector2{-9.0f, 0.0f}, p + Vector2{-2.2f, -2.2f}}};
        Toon(c, star, Hex(0xFFD54A), 1.8f);
    }
}

} // namespace Game::Content::Art
