#include "../../../Game/Content/src/Canvas.h"
#include "Game/Content/ArtScale.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Game::Content;

constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};

float AlphaSum(const Canvas& c) {
    float sum = 0.0f;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            sum += c.PixelAt(x, y).a;
        }
    }
    return sum;
}

TEST(Canvas, FilledShapesCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        float area;
    };
    const Case cases[] = {
        {"circle",
         [](Canvas& c) {
             c.Fill(Circle{{50.3f, 49.7f}, 30.0f}, RED);
         },
         PI * 30.0f * 30.0f},
        {"ellipse",
         [](Canvas& c) {
             c.Fill(Ellipse{{50.0f, 50.0f}, 40.0f, 12.0f, 0.4f}, RED);
         },
         PI * 40.0f * 12.0f},
        {"rounded rect",
         [](Canvas& c) { c.Fill(RoundRect::FromCorners(10.2f, 20.0f, 90.0f, 70.6f, 10.0f), RED); },
         79.8f * 50.6f - (4.0f - PI) * 100.0f},
        {"triangle",
         [](Canvas& c) {
             c.Fill(Polygon{{{10, 90}, {90, 90}, {50, 10}}}, RED);
         },
         3200.0f},
    };
    for (const Case& k : cases) {
        Canvas c(100, 100);
        k.draw(c);
        EXPECT_NEAR(AlphaSum(c), k.area, k.area * 0.01f) << k.name;
        EXPECT_FLOAT_EQ(c.PixelAt(50, 50).a, 1.0f) << k.name;
        EXPECT_FLOAT_EQ(c.PixelAt(0, 0).a, 0.0f) << k.name;
    }
    // The pixel the circle's edge runs through the middle of is half covered.
    Canvas c(100, 100);
    c.Fill(Circle{{50.5f, 50.0f}, 30.0f}, RED);
    EXPECT_NEAR(c.PixelAt(80, 50).a, 0.5f, 0.05f);
}

// At every art scale: a picture drawn for a larger screen has more pixels to each layout pixel, and
// skipping blocks must still not cut a shape whose distance is only an estimate.
TEST(Canvas, SkippingWholeBlocksGivesTheSamePixelsAsSamplingEach) {
    // Long thin and rotated shapes put block centres far from edges in the direction the distance
    // estimate is least exact.
    Ellipse thin{{120.0f, 60.0f}, 110.0f, 9.0f, 0.3f};
    RoundRect turned{{70.0f, 60.0f}, {50.0f, 14.0f}, 6.0f, -0.7f};
    Intersect band{Ellipse{{120.0f, 40.0f}, 118.0f, 50.0f}, HalfPlane{{0.0f, 60.0f}, {0.0f, -1.0f}}};
    auto check = [](auto shape, const char* name) {
        for (float scale : {1.0f, 1.125f, 2.25f, 3.0f}) {
            Canvas c(240, 120, scale);
            c.Fill(shape, RED);
            const Engine::TextureRef picture = c.ToTexture(name);
            ASSERT_EQ(picture->Width(), static_cast<int>(std::lround(240 * scale))) << name;
            int wrong = 0;
            for (int y = 0; y < picture->Height(); ++y) {
                for (int x = 0; x < picture->Width(); ++x) {
                    const Vector2 at{(x + 0.5f) / scale, (y + 0.5f) / scale};
                    const float expected = std::clamp(0.5f - shape.Distance(at) * scale, 0.0f, 1.0f);
                    const float alpha = static_cast<float>(picture->Pixels()[y * picture->Width() + x] >> 24);
                    wrong += std::fabs(alpha - expected * 255.0f) > 0.51f ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << name << " at " << scale;
        }
    };
    check(thin, "thin ellipse");
    check(turned, "turned rectangle");
    check(band, "band");
    // The voter pictures' shapes: a stretched circle and a heart, and hand-made fields, whose distances
    // are no more exact than these.
    const Box whole{0.0f, 0.0f, 240.0f, 120.0f};
    check(Field{whole,
                [](Vector2 p) {
                    return StretchedCircle{{120.0f, 60.0f}, 100.0f, 12.0f}.Distance(p);
                }},
          "stretched circle");
    check(Heart{{120.0f, 60.0f}, 90.0f}, "heart");
    check(
        Field{whole, [](Vector2 p) { return std::fabs(p.y - 60.0f - 20.0f * std::sin(p.x / 30.0f)) - 8.0f; }},
        "wave");
}

TEST(Canvas, ConcavePolygonLeavesItsNotchEmpty) {
    Canvas c(100, 100);
    // An L: the top right quarter is the notch.
    c.Fill(Polygon{{{10, 10}, {40, 10}, {40, 60}, {90, 60}, {90, 90}, {10, 90}}}, RED);
    EXPECT_FLOAT_EQ(c.PixelAt(70, 30).a, 0.0f);
    EXPECT_FLOAT_EQ(c.PixelAt(25, 30).a, 1.0f);
    EXPECT_FLOAT_EQ(c.PixelAt(70, 75).a, 1.0f);
}

TEST(Canvas, BlendsOverAndExportsStraightAlpha) {
    Canvas c(4, 4);
    Box all{-1.0f, -1.0f, 5.0f, 5.0f};
    RoundRect everything = RoundRect::FromCorners(all.x0, all.y0, all.x1, all.y1, 0.0f);
    c.Fill(everything, WithAlpha(RED, 0.5f));
    Engine::TextureRef half = c.ToTexture("half");
    // Straight alpha: full red at half opacity, not a darkened red.
    EXPECT_EQ(half->GetPixel(1, 1), Engine::Texture::Pack({1.0f, 0.0f, 0.0f, 0.5f}));

    c.Fill(everything, WithAlpha(BLUE, 0.5f));
    Color mixed = c.PixelAt(2, 2);
    EXPECT_NEAR(mixed.a, 0.75f, 1e-5f);
    EXPECT_NEAR(mixed.r, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(mixed.b, 2.0f / 3.0f, 1e-5f);
}

TEST(Canvas, OutlinesStrokesAndInnerShadesStayOnTheirSideOfTheEdge) {
    Circle ring{{50.0f, 50.0f}, 30.0f};
    Canvas outlined(100, 100);
    outlined.Outline(ring, 4.0f, BLUE);
    outlined.Fill(ring, RED);
    EXPECT_EQ(outlined.PixelAt(50 + 32, 50).b, 1.0f); // 2 px outside the edge
    EXPECT_EQ(outlined.PixelAt(50 + 28, 50).r, 1.0f); // 2 px inside
    EXPECT_EQ(outlined.PixelAt(50 + 36, 50).a, 0.0f); // past the outline

    Canvas stroked(100, 100);
    stroked.Stroke(ring, 4.0f, RED);
    EXPECT_FLOAT_EQ(stroked.PixelAt(50 + 30, 50).a, 1.0f);
    EXPECT_FLOAT_EQ(stroked.PixelAt(50, 50).a, 0.0f);
    EXPECT_FLOAT_EQ(stroked.PixelAt(50 + 34, 50).a, 0.0f);

    // A shade offset downwards darkens the top inside edge only, and nothing outside.
    Canvas shaded(100, 100);
    shaded.InnerShade(ring, {0.0f, 8.0f}, 2.0f, BLUE);
    EXPECT_GT(shaded.PixelAt(50, 22).a, 0.9f);
    EXPECT_FLOAT_EQ(shaded.PixelAt(50, 76).a, 0.0f);
    EXPECT_FLOAT_EQ(shaded.PixelAt(50, 18).a, 0.0f);
}

// Pictures are drawn at the size the layout is shown at on the screen, rounded up to an eighth, never
// below the layout's own size nor above four times it.
TEST(ArtScale, FollowsTheLayoutsSizeOnTheScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 1.0f},    {1920, 1080, 1.125f}, {1080, 1920, 2.0f},
        {3840, 2160, 2.25f}, {1080, 2340, 2.0f},   {1000, 1000, 1.125f},
        {320, 480, 1.0f},    {20000, 20000, 4.0f}, {0, 960, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ArtScaleForScreen(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
    {
        Engine::HeadlessPlatform platform;
        Engine::Runtime runtime(platform);
        SetArtScale(9.0f);
        EXPECT_FLOAT_EQ(ArtScale(), 4.0f);
    }
    EXPECT_FLOAT_EQ(ArtScale(), 1.0f) << "a scale goes with its runtime";
}

} // namespace
