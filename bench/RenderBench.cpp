// Frames drawn per second offscreen, with SDL's software renderer at 540 x 960, for a frame like the
// game's: a full-screen background picture, 40 sprites (a few turned, some see-through), 10 labels and
// a few rectangles. Beside it, in the same run, its two peers: the floor of clearing an empty frame, and
// the same frame with every cache defeated (each texture changed and each label new every frame).

#include "Engine/Render/DrawList.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/Texture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::DrawCommand;
using Engine::DrawList;
using Engine::Rect;
using Engine::Texture;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The commands in list hold plain pointers to the textures and to the label strings, so both
// vectors must outlive it, and labels must not grow once the commands exist. Moving a Frame keeps
// the pointers valid, since a moved vector hands over its storage.
struct Frame {
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<std::string> labels;
    DrawList list;
};

// The seed shifts each colour channel so that the pictures differ; sums wrap at 256. With seed 3
// and width 96, column 48 has red 127 + 120 = 247.
std::unique_ptr<Texture> Gradient(const char* name, int w, int h, uint32_t seed) {
    auto t = std::make_unique<Texture>(name, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t r = (x * 255 / w + seed * 40) & 0xFF;
            const uint32_t g = (y * 255 / h + seed * 70) & 0xFF;
            // Round pictures: see-through outside a circle, as most sprites are.
            const int dx = x - w / 2;
            const int dy = y - h / 2;
            // For 96 x 96 the squared radius is 48 * 48 = 2304. The test is strict, so the pixel
            // at (0, 48), exactly 2304 away, is already see-through.
            const uint32_t a = dx * dx + dy * dy < (w / 2) * (h / 2) ? 0xFF : 0x00;
            // Red goes in the lowest byte, then green, blue and alpha in the highest.
            t->SetPixel(x, y, r | (g << 8) | ((seed * 30 & 0xFF) << 16) | (a << 24));
        }
    }
    t->Touch();
    return t;
}

Frame MakeFrame() {
    Frame f;
    auto background = std::make_unique<Texture>("Background", WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // Opaque, with fixed red and green rising from 0 in the first row to 959 * 255 / 960 =
            // 254 in the last.
            background->SetPixel(x, y, 0xFF000000u | (static_cast<uint32_t>(y * 255 / HEIGHT) << 8) | 0x40u);
        }
    }
    // The background must stay at index 0: the sprite commands below count from index 1.
    f.textures.push_back(std::move(background));
    for (uint32_t i = 0; i < 8; ++i) {
        f.textures.push_back(Gradient("Sprite", 96, 96, i));
    }
    f.labels = {"Score: 12", "1:47",      "Go!",  "Egg",    "Chili oil",
                "Garlic",    "Kalamansi", "Meat", "Refill", "x3"};

    DrawCommand background_;
    background_.kind = DrawCommand::Kind::Sprite;
    background_.screenRect = {0, 0, WIDTH, HEIGHT};
    background_.texture = f.textures[0].get();
    background_.sourceRect = {0, 0, WIDTH, HEIGHT};
    f.list.commands.push_back(background_);

    for (int i = 0; i < 40; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        // The 40 sprites share 8 textures, five sprites to each; sprite 9 takes textures[2].
        const Texture* t = f.textures[1 + i % 8].get();
        c.texture = t;
        c.sourceRect = {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())};
        // Sizes run from 60 to 140 in steps of 20. The 140 taken off the width and height below is
        // the largest size, so an unturned sprite stays inside the frame: sprite 5 lands at (85,
        // 235).
        const float size = 60.0f + static_cast<float>(i % 5) * 20.0f;
        c.screenRect = {static_cast<float>((i * 97) % (WIDTH - 140)),
                        static_cast<float>((i * 211) % (HEIGHT - 140)), size, size};
        if (i % 4 == 0) {
            c.color = {1, 1, 1, 0.6f};
        } else if (i % 4 == 1) {
            c.color = {1, 0.8f, 0.8f, 1};
        }
        // Sprites 3, 13, 23 and 33 are turned, by 45, 195, 345 and 495 degrees.
        if (i % 10 == 3) {
            c.rotationDegrees = 15.0f * static_cast<float>(i);
        }
        c.flipX = i % 7 == 0;
        f.list.commands.push_back(c);
    }
    const Color panel{0.1f, 0.1f, 0.1f, 0.7f};
    // The panel and the four boxes after it keep the default kind and carry no texture or text.
    f.list.commands.push_back({});
    f.list.commands.back().screenRect = {0, HEIGHT - 80, WIDTH, 80};
    f.list.commands.back().color = panel;
    for (int i = 0; i < 4; ++i) {
        DrawCommand c;
        c.screenRect = {20.0f + 130.0f * static_cast<float>(i), 20, 110, 40};
        c.color = {0.9f, 0.6f, 0.2f, 1};
        f.list.commands.push_back(c);
    }
    for (size_t i = 0; i < f.labels.size(); ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        // Points into f.labels, which is complete by now. A later change of the string's text
        // reaches this command without rebuilding the list.
        c.text = &f.labels[i];
        c.fontSize = i < 2 ? 48.0f : 28.0f;
        c.bold = i < 3;
        // The last of the ten labels spans 820 to 880, ending where the panel begins.
        c.screenRect = {20, 100.0f + 80.0f * static_cast<float>(i), 500, 60};
        c.alignment = static_cast<DrawCommand::TextAlignment>(i % 3);
        f.list.commands.push_back(c);
    }
    return f;
}

// kIsRate divides the iterations by the measured time, so 500 frames in 2 seconds are reported as
// 250.
void ReportFrames(benchmark::State& state) {
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderGameFrame(benchmark::State& state) {
    Engine::OffscreenRenderer renderer(WIDTH, HEIGHT);
    Frame frame = MakeFrame();
    renderer.Render(frame.list); // uploads and rasterises once, as the first frame of a scene does
    for (auto _ : state) {
        renderer.Render(frame.list);
    }
    ReportFrames(state);
}
BENCHMARK(BM_RenderGameFrame)->Unit(benchmark::kMillisecond);

// Uses the same renderer size as the other two, so the difference from them is the cost of the
// commands.
void BM_RenderEmptyFrame(benchmark::State& state) {
    Engine::OffscreenRenderer renderer(WIDTH, HEIGHT);
    DrawList empty;
    for (auto _ : state) {
        renderer.Render(empty);
    }
    ReportFrames(state);
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);

void BM_RenderGameFrameWithoutCaches(benchmark::State& state) {
    Engine::OffscreenRenderer renderer(WIDTH, HEIGHT);
    Frame frame = MakeFrame();
    // The original texts are kept so that each frame's suffix replaces the last one instead of
    // adding to it.
    const std::vector<std::string> names = frame.labels;
    unsigned long n = 0;
    // Room for the space, the 20 digits of the largest 64-bit number and the closing null.
    char suffix[24];
    for (auto _ : state) {
        for (auto& t : frame.textures) {
            t->Touch();
        }
        // The number grows over the whole loop, so no label text comes back: "Egg 1", then "Egg
        // 2".
        std::snprintf(suffix, sizeof suffix, " %lu", ++n);
        for (size_t i = 0; i < names.size(); ++i) {
            // Assigned in place, because the text commands point at these very string objects.
            // This work and the Touch calls are part of the timed frame.
            frame.labels[i].assign(names[i]).append(suffix);
        }
        renderer.Render(frame.list);
    }
    ReportFrames(state);
}
BENCHMARK(BM_RenderGameFrameWithoutCaches)->Unit(benchmark::kMillisecond);

} // namespace
