/*
 * Opens two games at several screen sizes on a headless platform and judges their title screens by
 * the rendered pixels. The fixture builds a new runtime on each call of its opening method; a test
 * then renders, switches an object off, renders again and compares the two pictures. Pixel rows
 * are stored from the top down, while boxes and taps count y from the bottom, so positions are
 * converted between the two. The last test needs no scene: it covers the size argument of the
 * screenshot script command.
 */
#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/StartupHooks.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Alpha is the top byte. The three colour bytes are all zero, so their order does not matter when
// a whole pixel is compared with this.
constexpr uint32_t BLACK = 0xFF000000u;

// The bars on opposite sides are equally wide, so y is the same number counted from the top or
// from the bottom.
struct SizeCase {
    int width;
    int height;
    // Where the game's 9:16 picture is expected: bars above and below on a taller screen, at the
    // sides on a wider one, never cut.
    float x, y, w, h;
};

// Worked from the 9:16 shape: at 1920x1080 the height decides, so the width is 1080 * 9 / 16 =
// 607.5 and each side bar is (1920 - 607.5) / 2 = 656.25. At 1080x2340 the width decides: 1920
// high, with (2340 - 1920) / 2 = 210 above and below.
const SizeCase SIZES[] = {
    {1080, 1920, 0, 0, 1080, 1920},
    {1080, 2340, 0, 210, 1080, 1920},
    {1536, 2048, 192, 0, 1152, 2048},
    {1920, 1080, 656.25f, 0, 607.5f, 1080},
};

// The parameter is the game's name as the boot scene takes it; it also names the saved pictures
// and picks the scenery to check.
class ScreenSizes : public ::testing::TestWithParam<const char*> {
protected:
    // Declared before the runtime that is built on it, so it is destroyed after it.
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;

    void Open(const SizeCase& size) {
        // Ends the runtime of the size before, so that the folders and the screen size change
        // while none is running.
        runtime.reset();
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        Engine::DataFolders::SetReadOnly(LUGAW_SOURCE_DATA_DIR);
        // A new folder for each call, set before the games are marked as played, since those marks
        // belong in it.
        Engine::DataFolders::SetPersistent(ScratchFolder::NewFolder("screen-size-save"));
        // Both games have been played there: no first-play hint stands over their titles.
        Game::PlayedGames::MarkPlayed("Porridge");
        Game::PlayedGames::MarkPlayed("Voter");
        Game::RegisterStartupHooks();
        // Set before the runtime is made, so the runtime has this size from its start.
        platform.SetScreenSize(size.width, size.height);
        runtime = std::make_unique<Engine::Runtime>(platform);
        // A fixed seed, set before the scene starts, makes the random numbers drawn from here on
        // the same in each run.
        Engine::Random::Seed(1);
        App::BootScene::Register(*runtime, {GetParam(), false, std::nullopt});
        runtime->Start(App::BootScene::NAME);
        // Each step is followed by a frame built to be drawn, as a window does: the cameras are fitted
        // as they draw, also before the scene's components have had their first step.
        Engine::DrawList frame;
        while (runtime->HasPendingSceneLoads()) {
            runtime->Step();
            Engine::FrameBuilder::Build(frame);
        }
        // One more step once no load is pending, so the scene that was loaded last has been
        // stepped before a test looks at it.
        runtime->Step();
        Engine::FrameBuilder::Build(frame);
    }

    void TearDown() override {
        runtime.reset();
        platform.SetScreenSize(540, 960);
    }

    // The box of the pixels that differ between two pictures (lower-left origin), as x0, y0, x1, y1.
    static std::vector<int> ChangedBox(const Engine::OffscreenRenderer& r, const std::vector<uint32_t>& a,
                                       const std::vector<uint32_t>& b) {
        // Starts inside out, so the first differing pixel sets all four sides. If nothing differs,
        // x0 stays at the width and x1 at -1, and x0 > x1 tells the caller that the box is empty.
        // Both ends are inclusive.
        std::vector<int> box{r.Width(), r.Height(), -1, -1};
        for (int row = 0; row < r.Height(); ++row) {
            for (int x = 0; x < r.Width(); ++x) {
                const size_t at = static_cast<size_t>(row) * r.Width() + x;
                if (a[at] != b[at]) {
                    // Row 0 is the top one: in a picture 1920 high it becomes y = 1919, and row
                    // 1919 becomes y = 0.
                    const int y = r.Height() - 1 - row;
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                           std::max(box[3], y)};
                }
            }
        }
        return box;
    }
};

TEST_P(ScreenSizes, ThePictureFitsWholeWithTheBackdropInTheBarsAndATapOnTheShownStartButtonPressesIt) {
    for (const SizeCase& size : SIZES) {
        const std::string name = std::string(GetParam()) + "-" + std::to_string(size.width) + "x" +
                                 std::to_string(size.height) + ".png";
        SCOPED_TRACE(name);
        Open(size);
        const Engine::Rect view = Engine::Camera::Main()->PixelRect();
        // Half a pixel of tolerance lets the view be rounded to whole pixels, such as 656.25 to
        // 656 or 607.5 to 608.
        EXPECT_NEAR(view.x, size.x, 0.5f);
        EXPECT_NEAR(view.y, size.y, 0.5f);
        EXPECT_NEAR(view.width, size.w, 0.5f);
        EXPECT_NEAR(view.height, size.h, 0.5f);

        Engine::OffscreenRenderer renderer(size.width, size.height);
        // A failed ASSERT leaves the whole test, so the remaining sizes are not tried either.
        ASSERT_TRUE(renderer.IsReady());
        renderer.RenderScene();
        std::filesystem::create_directories("screen-sizes");
        EXPECT_TRUE(renderer.SavePng(std::filesystem::path("screen-sizes") / name));
        // A copy of its own, because the same renderer draws again below with the button hidden.
        const std::vector<uint32_t> shown = renderer.Pixels();
        // The bars show the scene's backdrop, not black, out to the screen's edges, and the picture
        // reaches them: two pixels either side of each edge.
        const int midX = size.width / 2;
        const int midY = size.height / 2;
        // At 1080x2340 the picture covers rows 210 to 2129, so the probes at 208 and 2131 lie in
        // the bars, two pixels out. Sizes without such bars skip this: there y - 2 would be off
        // the screen.
        if (size.y > 0) {
            EXPECT_NE(renderer.PixelAt(midX, static_cast<int>(size.y) - 2), BLACK);
            EXPECT_NE(renderer.PixelAt(midX, static_cast<int>(size.y + size.h) + 1), BLACK);
            EXPECT_NE(renderer.PixelAt(midX, 0), BLACK);
            EXPECT_NE(renderer.PixelAt(midX, size.height - 1), BLACK);
        }
        if (size.x > 0) {
            EXPECT_NE(renderer.PixelAt(static_cast<int>(size.x) - 2, midY), BLACK);
            EXPECT_NE(renderer.PixelAt(static_cast<int>(size.x + size.w) + 1, midY), BLACK);
            EXPECT_NE(renderer.PixelAt(0, midY), BLACK);
            EXPECT_NE(renderer.PixelAt(size.width - 1, midY), BLACK);
        }
        // Two opposite corners, just inside the picture, at each size. At 1080x1920 these are (2,
        // 2) and (1077, 1917).
        EXPECT_NE(renderer.PixelAt(static_cast<int>(size.x) + 2, static_cast<int>(size.y) + 2), BLACK);
        EXPECT_NE(
            renderer.PixelAt(static_cast<int>(size.x + size.w) - 3, static_cast<int>(size.y + size.h) - 3),
            BLACK);

        // Where the button shows is found from the picture alone: what goes when it is hidden.
        Engine::SceneObject* button = Engine::FindActiveObject("StartButton");
        ASSERT_NE(button, nullptr);
        // No step runs between the two renders, so the scene has not moved on and the button
        // accounts for the difference.
        button->SetActive(false);
        renderer.RenderScene();
        const std::vector<int> box = ChangedBox(renderer, shown, renderer.Pixels());
        // Shown again before the tap below, which has to find it active.
        button->SetActive(true);
        // Fails if hiding the button changed no pixel, before the empty box is used to work out a
        // place to tap.
        ASSERT_LE(box[0], box[2]);
        // Wider than tall, as drawn, and scaled with the picture (280 x 90 at 540 x 960 at most).
        EXPECT_GT(box[2] - box[0], box[3] - box[1]);
        // The limit grows with the picture's height: 290 * 1920 / 960 = 580 pixels, against 560
        // for a button 280 wide at that scale.
        EXPECT_LT(static_cast<float>(box[2] - box[0]), 290.0f * size.h / 960.0f);

        // The + 1 makes up for the inclusive ends: columns 400 to 679 span 400 to 680, whose
        // middle is 540.
        const Engine::Vector2 centre{(box[0] + box[2] + 1) * 0.5f, (box[1] + box[3] + 1) * 0.5f};
        // Press and release are both given before the next step, and two steps later the title
        // screen must no longer be found among the active objects.
        platform.Press(centre);
        platform.Release(centre);
        runtime->Step();
        runtime->Step();
        EXPECT_FALSE(Engine::FindActiveObject("TitleScreen")) << "the start button was not pressed";
    }
}

// Compares each picture with the one full picture taken at the start. Nothing is stepped in
// between, so animation cannot count as a change.
TEST_P(ScreenSizes, EachSceneryMeshShowsAndHidesNoButton) {
    Open(SIZES[0]);
    Engine::OffscreenRenderer renderer(SIZES[0].width, SIZES[0].height);
    ASSERT_TRUE(renderer.IsReady());
    renderer.RenderScene();
    const std::vector<uint32_t> shown = renderer.Pixels();
    // The names must match objects in the game's title scene; one that is not found ends the test
    // at the null check below.
    const std::vector<const char*> scenery = std::string(GetParam()) == "Porridge"
                                                 ? std::vector<const char*>{"StallScenery"}
                                                 : std::vector<const char*>{"Bunting", "SkyClouds"};
    for (const char* name : scenery) {
        SCOPED_TRACE(name);
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        ASSERT_NE(object, nullptr);
        object->SetActive(false);
        renderer.RenderScene();
        const std::vector<uint32_t> without = renderer.Pixels();
        object->SetActive(true);
        size_t changed = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            changed += shown[i] != without[i] ? 1 : 0;
        }
        // A little under a quarter of one percent of the 1080 x 1920 = 2073600 pixels.
        EXPECT_GT(changed, 5000u) << "too little of it shows";
        // Drawn under the title screen's button, never over it.
        const std::vector<int> button = [&] {
            Engine::SceneObject* start = Engine::FindActiveObject("StartButton");
            start->SetActive(false);
            renderer.RenderScene();
            std::vector<int> box = ChangedBox(renderer, without, renderer.Pixels());
            start->SetActive(true);
            return box;
        }();
        // Its face, inside the rounded ends and the shadow.
        const int insetX = (button[2] - button[0]) / 4;
        const int insetY = (button[3] - button[1]) / 4;
        for (int y = button[1] + insetY; y <= button[3] - insetY; ++y) {
            for (int x = button[0] + insetX; x <= button[2] - insetX; ++x) {
                // Turns y from the bottom back into a row from the top, the reverse of the step in
                // ChangedBox. The ASSERT below ends the test at the first pixel that differs, so
                // one fault does not print thousands of lines.
                const size_t at = static_cast<size_t>(renderer.Height() - 1 - y) * renderer.Width() + x;
                ASSERT_EQ(shown[at], without[at]) << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothGames, ScreenSizes, ::testing::Values("Porridge", "Voter"));

// Without a size the command's width stays 0, which tells it from a given one, as a given side is
// at least 1. Among the bad ones, 0x100 is under that range and 100x9000 over its end at 8192.
TEST(ScreenshotCommand, TakesAnOptionalSizeAndRefusesABadOne) {
    std::string error;
    auto script = App::ParseScript("screenshot a.png\nscreenshot b.png 1920x1080\n", "shots", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands[0].width, 0);
    EXPECT_EQ(script->commands[1].width, 1920);
    EXPECT_EQ(script->commands[1].height, 1080);
    for (const char* bad : {"1920", "1920x", "x1080", "0x100", "100x9000", "1920x1080x2", "wide"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(App::ParseScript(std::string("screenshot c.png ") + bad + "\n", "shots", error));
        // The whole message is compared, with the bad text in it, so one left from the size before
        // would not match.
        EXPECT_EQ(error, std::string("shots:1: screenshot: '") + bad +
                             "' is not a size WIDTHxHEIGHT (1 to 8192 pixels each)");
    }
}

} // namespace
