#include "Game/Content/BarBackdrop.h"

#include "Engine/Core/ReferenceLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Game::Content {

namespace {

constexpr int RADIUS = 12;     // layout pixels; three passes make it about a Gaussian's
constexpr float SHADE = 0.82f; // the bars a little darker than the picture, so that it stands out
constexpr int PASSES = 3;

// One channel of a picture, row after row.
using Plane = std::vector<float>;

// The picture averaged down (or sampled up) to width x height, a plane per colour channel.
std::array<Plane, 3> Resample(const Engine::Texture& picture, int width, int height) {
    std::array<Plane, 3> planes;
    for (Plane& plane : planes) {
        plane.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    }
    const int sourceW = picture.Width();
    const int sourceH = picture.Height();
    for (int y = 0; y < height; ++y) {
        const int y0 = y * sourceH / height;
        const int y1 = std::max(y0 + 1, (y + 1) * sourceH / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * sourceW / width;
            const int x1 = std::max(x0 + 1, (x + 1) * sourceW / width);
            std::array<float, 3> sum{};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = picture.GetPixel(sx, sy);
                    for (size_t c = 0; c < 3; ++c) {
                        sum[c] += static_cast<float>((p >> (8 * c)) & 0xFFu);
                    }
                }
            }
            const float count = static_cast<float>((y1 - y0) * (x1 - x0));
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            for (size_t c = 0; c < 3; ++c) {
                planes[c][at] = sum[c] / count;
            }
        }
    }
    return planes;
}

// A box average over 2 * radius + 1 samples along a line of `count` samples `stride` apart; the line
// is taken as going on with its end values past either end, so that the edges keep their colour.
void BoxLine(float* line, size_t stride, int count, int radius, std::vector<float>& scratch) {
    // The line with `radius` copies of its end values on either side, so that the sum runs unchecked.
    scratch.resize(static_cast<size_t>(count + 2 * radius));
    for (int i = 0; i < count + 2 * radius; ++i) {
        scratch[static_cast<size_t>(i)] =
            line[static_cast<size_t>(std::clamp(i - radius, 0, count - 1)) * stride];
    }
    const float* padded = scratch.data();
    float sum = 0.0f;
    for (int i = 0; i < 2 * radius + 1; ++i) {
        sum += padded[i];
    }
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int i = 0; i < count; ++i) {
        line[static_cast<size_t>(i) * stride] = sum * scale;
        if (i + 1 < count) {
            sum += padded[i + 2 * radius + 1] - padded[i];
        }
    }
}

// The same down the columns, a row at a time (rows lie together in memory, columns do not).
void BoxColumns(Plane& plane, int width, int height, int radius, Plane& sum, Plane& out) {
    const size_t w = static_cast<size_t>(width);
    auto row = [&](int y) { return plane.data() + static_cast<size_t>(std::clamp(y, 0, height - 1)) * w; };
    sum.assign(w, 0.0f);
    out.resize(plane.size());
    for (int i = -radius; i <= radius; ++i) {
        const float* add = row(i);
        for (size_t x = 0; x < w; ++x) {
            sum[x] += add[x];
        }
    }
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < height; ++y) {
        float* into = out.data() + static_cast<size_t>(y) * w;
        const float* add = row(y + radius + 1);
        const float* drop = row(y - radius);
        for (size_t x = 0; x < w; ++x) {
            into[x] = sum[x] * scale;
            sum[x] += add[x] - drop[x];
        }
    }
    plane.swap(out);
}

void Blur(Plane& plane, int width, int height, int radius) {
    std::vector<float> scratch;
    Plane sum;
    Plane out;
    for (int pass = 0; pass < PASSES; ++pass) {
        for (int y = 0; y < height; ++y) {
            BoxLine(plane.data() + static_cast<size_t>(y) * static_cast<size_t>(width), 1, width, radius,
                    scratch);
        }
        BoxColumns(plane, width, height, radius, sum, out);
    }
}

Engine::TextureRef ToTexture(const std::array<Plane, 3>& planes, int width, int height, float shade,
                             bool acrossSides, const std::string& name) {
    auto texture = std::make_shared<Engine::Texture>(name, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t from = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            uint32_t packed = 0xFF000000u;
            for (size_t c = 0; c < 3; ++c) {
                const float v = std::clamp(planes[c][from] * shade, 0.0f, 255.0f);
                packed |= static_cast<uint32_t>(v + 0.5f) << (8 * c);
            }
            texture->SetPixel(acrossSides ? width - 1 - x : x, acrossSides ? y : height - 1 - y, packed);
        }
    }
    texture->Touch();
    return texture;
}

std::array<Plane, 3> Blurred(const Engine::Texture& picture, int width, int height, int radius) {
    std::array<Plane, 3> planes = Resample(picture, width, height);
    for (Plane& plane : planes) {
        Blur(plane, width, height, radius);
    }
    return planes;
}

} // namespace

Engine::TextureRef BlurredMirror(const Engine::Texture& picture, int width, int height, int radius,
                                 float shade, bool acrossSides, const std::string& name) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    return ToTexture(Blurred(picture, width, height, std::max(radius, 0)), width, height, shade, acrossSides,
                     name);
}

const BarBackdrop& GetBarBackdrop(const Engine::Sprite& background) {
    static std::mutex lock;
    static std::map<uint64_t, BarBackdrop> made;
    const std::scoped_lock guard(lock);
    const Engine::Texture* picture = background.texture.get();
    const uint64_t key = picture ? picture->Serial() : 0;
    auto found = made.find(key);
    if (found != made.end()) {
        return found->second;
    }
    BarBackdrop& backdrop = made[key];
    if (!picture) {
        return backdrop;
    }
    constexpr int W = Engine::ReferenceLayout::WIDTH;
    constexpr int H = Engine::ReferenceLayout::HEIGHT;
    // One blur for both mirrorings.
    const std::array<Plane, 3> planes = Blurred(*picture, W, H, RADIUS);
    backdrop.sides = Engine::Sprite::Whole(ToTexture(planes, W, H, SHADE, true, background.name + ".Sides"));
    backdrop.ends = Engine::Sprite::Whole(ToTexture(planes, W, H, SHADE, false, background.name + ".Ends"));
    return backdrop;
}

} // namespace Game::Content
