// Steady frames of each screen a player spends time on, stepped and drawn offscreen as the window draws
// them (again only where the picture changed), on a wide screen of 1920 x 1080 where bars stand beside
// the games' portrait picture: the chooser, its settings panel, a porridge play with the seconds left
// ticking and a wrong serve's reaction, a voter play where a quick player keeps winning voters over and
// new crowds come in, and each game's end screen counting its score up. Each case reports its heap
// allocations per frame once the scene is warm.
//
// Beside them, the cost of one frame on that screen drawn whole (as a GPU renderer and the browser draw
// every frame) and as the window draws it, for the chooser and a play of each game, with the bars
// filled by the scene's backdrop beside the same frame with black bars.
#include "AllocationCounter.h"
#include "PlayedSaveFolder.h"

#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Ui/UiImage.h"
#include "Game/Content/BarBackdrop.h"
#include "Game/Shared/LetterboxFill.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/CrowdRenewal.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

// A headless platform that draws each frame it presents offscreen, as the window draws it (again only
// where the picture changed), or whole.
class DrawingPlatform : public Engine::HeadlessPlatform {
public:
    DrawingPlatform(int w, int h) : renderer(w, h) { SetScreenSize(w, h); }

    void Present(Engine::Runtime& running) override {
        HeadlessPlatform::Present(running);
        Engine::FrameBuilder::Build(list);
        if (drawWhole) {
            renderer.Render(list);
        } else {
            renderer.Update(list);
        }
    }

    bool drawWhole = false;
    Engine::OffscreenRenderer renderer;
    Engine::DrawList list;
};

// A scene run on the wide screen, every frame drawn, scripted frames included.
class ScreenRun {
public:
    explicit ScreenRun(const char* profile, int width = WIDTH, int height = HEIGHT)
        : platform(width, height) {
        Game::RegisterStartupHooks();
        UsePlayedSaveFolder();
        runtime = std::make_unique<Engine::Runtime>(platform);
        App::BootScene::Register(*runtime, {profile ? profile : "", false, std::nullopt});
        runtime->Start(App::BootScene::NAME);
        while (runtime->HasPendingSceneLoads()) {
            runtime->Step();
        }
    }

    // False, with the reason in error, when the script fails.
    bool Play(const std::string& text, std::string& error) {
        auto script = App::ParseScript(text, "bench", error);
        if (!script) {
            return false;
        }
        std::ostringstream out;
        std::ostringstream err;
        if (App::ScriptRunner(*runtime, platform, out).Run(*script, err) != 0) {
            error = err.str();
            return false;
        }
        return true;
    }

    void Frame() { runtime->Step(); }

    DrawingPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
};

// A quick player on the voter game: every few frames a press on a voter not yet won, released on the
// next frame.
class QuickPlayer {
public:
    explicit QuickPlayer(ScreenRun& screen) : run(screen) {
        Engine::SceneObject* generatorObject = Engine::FindActiveObject("VoterGenerator");
        generator = generatorObject ? generatorObject->GetComponent<Game::VoterGenerator>() : nullptr;
    }

    bool Ready() const { return generator != nullptr; }

    void BeforeFrame(int64_t frame) {
        if (holding) {
            run.platform.Release(held);
            holding = false;
            return;
        }
        if (frame % 4 != 0) {
            return;
        }
        const Engine::Camera* camera = Engine::Camera::Main();
        const auto& crowd = generator->GeneratedVoters();
        for (int32_t i = 0; i < crowd.Count(); ++i) {
            const Engine::SceneObject* object = crowd[i].Get();
            const Game::Voter* voter = object ? object->GetComponent<Game::Voter>() : nullptr;
            if (voter && object->ActiveInHierarchy() && voter->GetVoterType() != Game::VoterType::PINK) {
                held = camera->WorldToScreenPoint(object->GetTransform().Position()).XY();
                holding = true;
                run.platform.Press(held);
                return;
            }
        }
    }

private:
    ScreenRun& run;
    Game::VoterGenerator* generator = nullptr;
    Engine::Vector2 held;
    bool holding = false;
};

struct Case {
    const char* label;
    const char* profile; // nullptr: the chooser
    bool quickPlayer;
    // Measured from the first frame of the play's end screen.
    bool fromTheEnd;
};

// One correct serving, then bowls that are wrong (a paper bowl alone) until the play is over.
const std::string PORRIDGE_PLAY = "tap StartButton\nwait 4.2\n"
                                  "tap Source.PaperBowl\ntap Source.Lugaw\ntap Source.Kalamansi\n"
                                  "drag Bowl *Customer*\nwait 1\n";
const std::string WRONG_SERVE = "tap Source.PaperBowl\ndrag Bowl *Customer*\n";
const std::string PORRIDGE_TO_END = PORRIDGE_PLAY + WRONG_SERVE + "wait 121\n";
const std::string VOTER_TO_END = "tap StartButton\nwait 4.2\ntap [0004]*Voter\nwait 31\n";

const std::string CASE_SCRIPTS[] = {
    // The chooser, its music playing.
    "frames 5\n",
    // Its settings panel open.
    "tap SettingsButton\nframes 30\n",
    // A play, the wrong serve's reaction measured from the frame after the serve.
    PORRIDGE_TO_END + "tap PlayAgainButton\nwait 5\n" + WRONG_SERVE + "wait 2\n" + WRONG_SERVE,
    // A second play: its end screen is measured from its first frame as the card comes in and counts.
    PORRIDGE_TO_END + "tap PlayAgainButton\nwait 4.2\n" +
        PORRIDGE_PLAY.substr(PORRIDGE_PLAY.find("tap Source")),
    // A play after one that ran to its end; the quick player takes over from here.
    VOTER_TO_END + "tap PlayAgainButton\nwait 4.2\n",
    // The end screen of a second play.
    VOTER_TO_END + "tap PlayAgainButton\nwait 4.2\ntap [0004]*Voter\n",
};

const Case CASES[] = {
    {"chooser", nullptr, false, false},
    {"chooser settings panel", nullptr, false, false},
    {"porridge play, wrong serve reaction, seconds left", "Porridge", false, false},
    {"porridge end screen counting up", "Porridge", false, true},
    {"voter play, quick player, crowd renewal", "Voter", true, false},
    {"voter end screen counting up", "Voter", false, true},
};

void BM_ScreenSteadyFrame(benchmark::State& state) {
    const auto index = static_cast<size_t>(state.range(0));
    const Case& c = CASES[index];
    ScreenRun run(c.profile);
    std::string error;
    if (!run.Play(CASE_SCRIPTS[index], error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (c.fromTheEnd) {
        while (!Engine::FindActiveObject("EndScreen")) {
            run.runtime->Step();
        }
    }
    QuickPlayer player(run);
    Game::QuorlanController* controller = nullptr;
    Game::CrowdRenewal* renewal = nullptr;
    if (c.quickPlayer) {
        Engine::SceneObject* game = Engine::FindActiveObject("Game");
        controller = game ? game->GetComponent<Game::QuorlanController>() : nullptr;
        renewal = game ? game->GetComponent<Game::CrowdRenewal>() : nullptr;
        if (!player.Ready() || !controller || !renewal) {
            state.SkipWithError("the voter game's parts were not found");
            return;
        }
        // Warm: the first renewals of the play grow what they touch.
        for (int64_t frame = 0; frame < 600; ++frame) {
            player.BeforeFrame(frame);
            run.Frame();
        }
    }
    const int32_t scoreBefore = controller ? controller->Score() : 0;
    const int32_t renewalsBefore = renewal ? renewal->Renewals() : 0;
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        if (c.quickPlayer) {
            player.BeforeFrame(frames);
        }
        run.Frame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.SetLabel(c.label);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (controller) {
        state.counters["voters_won"] = controller->Score() - scoreBefore;
        state.counters["new_crowds"] = renewal->Renewals() - renewalsBefore;
    }
}
BENCHMARK(BM_ScreenSteadyFrame)->DenseRange(0, 5)->Iterations(900)->Unit(benchmark::kMicrosecond);

// The time of one frame on the wide screen: stepped and drawn whole (as a GPU renderer and the browser
// draw every frame) or as the window draws it, with the bars filled by the scene's backdrop or, the
// peer, left black as before. state.range(0): 0 the chooser, 1 a porridge play, 2 a voter play.
void BM_WideScreenFrame(benchmark::State& state) {
    const int64_t scene = state.range(0);
    const bool whole = state.range(1) == 1;
    const bool filled = state.range(2) == 1;
    ScreenRun run(scene == 0 ? nullptr : scene == 1 ? "Porridge" : "Voter");
    run.platform.drawWhole = whole;
    std::string error;
    if (!run.Play(scene == 0 ? "frames 5\n" : "tap StartButton\nwait 6\n", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!filled) {
        if (Engine::SceneObject* camera = Engine::FindActiveObject("Main Camera")) {
            camera->GetComponent<Game::LetterboxFill>()->SetEnabled(false);
        }
        if (Engine::SceneObject* chooser = Engine::FindActiveObject("Chooser")) {
            chooser->GetComponent<Engine::UiImage>()->coversScreen = false;
        }
        run.Play("frames 5\n", error);
    }
    for (auto _ : state) {
        run.Frame();
    }
    state.SetLabel(std::string(whole ? "drawn whole" : "drawn where it changed") +
                   (filled ? ", bars filled" : ", bars black"));
}
BENCHMARK(BM_WideScreenFrame)
    ->ArgNames({"scene", "whole", "filled"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace

namespace {

// What the bars' backdrop costs once a run for each game, as its scene is first built: the background
// (at the 1.125 art scale of a 1920 x 1080 window) blurred into one mirrored picture of the layout's size.
void BM_BarBackdropMade(benchmark::State& state) {
    Engine::Texture background("Background", 608, 1080);
    for (int y = 0; y < background.Height(); ++y) {
        for (int x = 0; x < background.Width(); ++x) {
            background.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 7 + y * 3) & 0xFFFFFF));
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Game::Content::BlurredMirror(background, 540, 960, 12, 0.82f, true, "Sides"));
    }
}
BENCHMARK(BM_BarBackdropMade)->Unit(benchmark::kMillisecond);

} // namespace
