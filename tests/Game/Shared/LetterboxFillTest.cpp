#include "HeadlessFixture.h"

#include "Common.Components/ScreenFitting/AspectRatioMaintainer.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Game/Content/BarBackdrop.h"
#include "Game/Shared/LetterboxFill.h"
#include "Game/Shared/WholePictureFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Rect;

class LetterboxFillTest : public HeadlessFixture {
protected:
    Engine::SpriteRef sides = Engine::Sprite::Whole(std::make_shared<Engine::Texture>("Sides", 9, 16));
    Engine::SpriteRef ends = Engine::Sprite::Whole(std::make_shared<Engine::Texture>("Ends", 9, 16));

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        Engine::Camera& camera = AddMainCamera(4.8f);
        auto& maintainer = camera.Owner().AddComponent<Common::AspectRatioMaintainer>();
        maintainer.camera = camera;
        camera.Owner().AddComponent<Game::WholePictureFit>().maintainer = maintainer;
        auto& fill = camera.Owner().AddComponent<Game::LetterboxFill>();
        fill.camera = camera;
        fill.sides = sides;
        fill.ends = ends;
    }

    void TearDown() override {
        platform.SetScreenSize(540, 960);
        HeadlessFixture::TearDown();
    }

    // Where the frame draws the backdrop, in the order drawn, and whether that comes after the black.
    std::vector<Rect> Tiles(const Engine::Texture& texture, bool& afterTheBlack) {
        Engine::DrawList list;
        Engine::FrameBuilder::Build(list);
        std::vector<Rect> tiles;
        bool black = false;
        afterTheBlack = true;
        for (const Engine::DrawCommand& c : list.commands) {
            black = black ||
                    (c.kind == Engine::DrawCommand::Kind::FillRect && c.color == Engine::Color(0, 0, 0, 1));
            if (c.texture == &texture) {
                tiles.push_back(c.screenRect);
                afterTheBlack = afterTheBlack && black;
            }
        }
        return tiles;
    }
};

TEST_F(LetterboxFillTest, EachBarGetsACopyMeetingThePictureAtItsEdgeAndAScreenOfThePicturesShapeNone) {
    struct Case {
        int width, height;
        bool wide;
        std::vector<Rect> expected; // left then right, or below then above
    };
    const Case cases[] = {
        // The usual window: each copy stretched a little across its bar. Every copy reaches two pixels
        // into the picture and past the screen's edge.
        {1920, 1080, true, {{-2, 0, 660.25f, 1080}, {1261.75f, 0, 660.25f, 1080}}},
        {2400, 1080, true, {{-2, 0, 900.25f, 1080}, {1501.75f, 0, 900.25f, 1080}}},
        // Bars narrower than the picture: the copies keep its size and run off the screen.
        {1280, 960, true, {{-168, 0, 540, 960}, {908, 0, 540, 960}}},
        // A tall phone: above and below.
        {720, 1600, false, {{0, -1118, 720, 1280}, {0, 1438, 720, 1280}}},
        {540, 960, true, {}},
        {1080, 1920, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        platform.SetScreenSize(c.width, c.height);
        StepFrames(1);
        bool afterTheBlack = false;
        const std::vector<Rect> used = Tiles(*(c.wide ? sides : ends)->texture, afterTheBlack);
        const std::vector<Rect> other = Tiles(*(c.wide ? ends : sides)->texture, afterTheBlack);
        EXPECT_TRUE(other.empty());
        ASSERT_EQ(used.size(), c.expected.size());
        for (size_t i = 0; i < used.size(); ++i) {
            EXPECT_NEAR(used[i].x, c.expected[i].x, 0.01f);
            EXPECT_NEAR(used[i].y, c.expected[i].y, 0.01f);
            EXPECT_NEAR(used[i].width, c.expected[i].width, 0.01f);
            EXPECT_NEAR(used[i].height, c.expected[i].height, 0.01f);
        }
        EXPECT_TRUE(afterTheBlack) << "drawn under the black the screen is cleared to";
    }
}

// A picture red on its left half and blue on its right, 2 by 1 pixels to each of the backdrop's.
Engine::Texture SplitPicture() {
    Engine::Texture picture("Split", 64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            picture.SetPixel(x, y, x < 32 ? 0xFF0000FFu : 0xFFFF0000u);
        }
    }
    return picture;
}

TEST(BarBackdrop, TheMirrorMeetsEachEdgeInItsColourBlurredAndDarker) {
    const Engine::Texture picture = SplitPicture();
    const Engine::TextureRef sides = Game::Content::BlurredMirror(picture, 32, 16, 3, 0.5f, true, "S");
    ASSERT_EQ(sides->Width(), 32);
    const Engine::Color right = Engine::Texture::Unpack(sides->GetPixel(31, 8));
    const Engine::Color left = Engine::Texture::Unpack(sides->GetPixel(0, 8));
    const Engine::Color middle = Engine::Texture::Unpack(sides->GetPixel(16, 8));
    // Its right edge meets the picture's left (red), its left edge the picture's right (blue), at half.
    EXPECT_NEAR(right.r, 0.5f, 0.01f);
    EXPECT_NEAR(right.b, 0.0f, 0.01f);
    EXPECT_NEAR(left.b, 0.5f, 0.01f);
    EXPECT_NEAR(left.r, 0.0f, 0.01f);
    EXPECT_EQ(left.a, 1.0f);
    // The sharp edge between them is soft.
    EXPECT_GT(middle.r, 0.1f);
    EXPECT_GT(middle.b, 0.1f);

    // Mirrored top to bottom, left and right stay where they are.
    const Engine::TextureRef ends = Game::Content::BlurredMirror(picture, 32, 16, 3, 1.0f, false, "E");
    EXPECT_NEAR(Engine::Texture::Unpack(ends->GetPixel(0, 0)).r, 1.0f, 0.01f);
    EXPECT_NEAR(Engine::Texture::Unpack(ends->GetPixel(31, 15)).b, 1.0f, 0.01f);
}

} // namespace
