#pragma once

// The software rasterizer both games' pictures are drawn with at start-up. Every shape is a signed
// distance function (negative inside, in pixels), which gives anti-aliased edges, outlines, soft shadows
// and clipping (intersections) from one evaluation per pixel. Pixels are sampled at their centres; y
// grows downwards, as in textures. Built on the engine's vector and colour types.
//
// Shapes, sizes and PixelAt are in layout pixels; the picture itself has `scale` texture pixels to each
// (the art scale), so the same drawing code makes a sharper picture for a larger screen.

#include "Paints.h"
#include "Shapes.h"

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game::Content {

class Canvas {
public:
    static constexpr float MIN_SCALE = 0.25f;
    // A picture of width x height layout pixels at the art scale.
    Canvas(int width, int height);
    Canvas(int width, int height, float scale);

    int Width() const { return width; }
    int Height() const { return height; }
    // Texture pixels per layout pixel.
    float Scale() const { return scale; }
    // The scale a canvas asked for `scale` draws at: at least a texture pixel to every few layout pixels.
    static float ScaleFor(float scale) { return std::max(scale, MIN_SCALE); }
    // The texture pixels a canvas of `layoutPixels` has across at `scale`.
    static int TexelsFor(int layoutPixels, float scale) {
        return std::max(1, static_cast<int>(
                               std::lround(static_cast<float>(std::max(layoutPixels, 1)) * ScaleFor(scale))));
    }
    // Sprites of this canvas's pictures: its texture pixels per world unit, at `unitsPerWorldUnit`
    // layout pixels to a unit.
    float PixelsPerUnit(float layoutPixelsPerUnit) const { return layoutPixelsPerUnit * scale; }
    Box Whole() const { return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}; }

    template <class S, class P> void Fill(const S& shape, const P& paint) {
        Draw(
            shape.Bounds().Grown(1.0f), paint,
            [&](Vector2 p) { return std::clamp(0.5f - shape.Distance(p) * scale, 0.0f, 1.0f); },
            [&](Vector2 c, float r) { return Classify(shape.Distance(c), r + 1.0f, r + 1.0f); });
    }
    template <class S> void Fill(const S& shape, const Color& c) { Fill(shape, Solid{c}); }

    // A fill whose edge fades over `blur` pixels either side: shadows, glows, highlights. Nothing is
    // painted further out than `blur`, so half a pixel more covers every pixel centre that is.
    template <class S, class P> void Soft(const S& shape, float blur, const P& paint) {
        float b = std::max(blur, 0.5f);
        Draw(
            shape.Bounds().Grown(b + 0.5f), paint,
            [&](Vector2 p) { return 1.0f - SmoothStep(-b, b, shape.Distance(p)); },
            [&](Vector2 c, float r) { return Classify(shape.Distance(c), r + b, r + b); });
    }
    template <class S> void Soft(const S& shape, float blur, const Color& c) { Soft(shape, blur, Solid{c}); }

    // The dark line around a shape: drawn first, then the shape over it, so touching parts drawn the
    // same way merge into one silhouette.
    template <class S> void Outline(const S& shape, float lineWidth, const Color& c) {
        Fill(Grown<S>{shape, lineWidth}, c);
    }
    template <class S> void Shadow(const S& shape, Vector2 offset, float blur, const Color& c) {
        Soft(Moved<S>{shape, offset}, blur, c);
    }
    // A band of `width` centred on the shape's edge.
    template <class S, class P> void Stroke(const S& shape, float lineWidth, const P& paint) {
        float h = lineWidth * 0.5f;
        Draw(
            shape.Bounds().Grown(h + 1.0f), paint,
            [&](Vector2 p) {
                return std::clamp(0.5f - (std::fabs(shape.Distance(p)) - h) * scale, 0.0f, 1.0f);
            },
            [&](Vector2 c, float r) {
                return Classify(std::fabs(shape.Distance(c)) - h, r + 1.0f, r + 1.0f);
            });
    }
    template <class S> void Stroke(const S& shape, float lineWidth, const Color& c) {
        Stroke(shape, lineWidth, Solid{c});
    }
    // Shading inside a shape along the edge facing away from `offset`: the shape less a blurred copy
    // of itself moved by `offset`.
    template <class S> void InnerShade(const S& shape, Vector2 offset, float blur, const Color& c) {
        float b = std::max(blur, 0.5f);
        Draw(
            shape.Bounds().Grown(0.5f), Solid{c},
            [&](Vector2 p) {
                float inside = std::clamp(0.5f - shape.Distance(p) * scale, 0.0f, 1.0f);
                if (inside <= 0.0f) {
                    return 0.0f;
                }
                return inside * SmoothStep(-b, b, shape.Distance(p - offset));
            },
            [&](Vector2 centre, float r) {
                // Outside the shape, or deep inside the moved copy: nothing to shade.
                bool none = shape.Distance(centre) > r + 1.0f || shape.Distance(centre - offset) < -(r + b);
                return none ? Block::EMPTY : Block::MIXED;
            });
    }

    // Straight-alpha RGBA of one pixel, for checks.
    Color PixelAt(int x, int y) const;
    Engine::TextureRef ToTexture(std::string name) const;

    static float SmoothStep(float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }

private:
    enum class Block { EMPTY, FULL, MIXED };
    static constexpr int BLOCK = 8;

    // Sorts a block by the distance at its centre. The margin is half again the block's radius
    // because some of our distances (ellipses, unions) are close estimates rather than exact.
    static Block Classify(float d, float outside, float inside) {
        if (d > outside * 1.5f) {
            return Block::EMPTY;
        }
        if (d < -inside * 1.5f) {
            return Block::FULL;
        }
        return Block::MIXED;
    }

    // Blocks of BLOCK x BLOCK pixels wholly outside a shape are skipped and wholly inside are filled
    // without a distance per pixel; only blocks on an edge are sampled pixel by pixel.
    template <class P, class Cov, class Cls>
    void Draw(Box box, const P& paint, const Cov& coverage, const Cls& classify) {
        // The box in texture pixels; blocks and their radii are measured back in layout pixels.
        const float inverse = 1.0f / scale;
        int x0 = std::max(0, static_cast<int>(std::floor(box.x0 * scale)));
        int y0 = std::max(0, static_cast<int>(std::floor(box.y0 * scale)));
        int x1 = std::min(pixelWidth, static_cast<int>(std::ceil(box.x1 * scale)) + 1);
        int y1 = std::min(pixelHeight, static_cast<int>(std::ceil(box.y1 * scale)) + 1);
        // Blocks cover as much of the layout at every scale: the margins the shapes' distance estimates
        // need are measured against blocks of that size.
        const int block = std::max(BLOCK, static_cast<int>(std::lround(static_cast<float>(BLOCK) * scale)));
        for (int by = y0; by < y1; by += block) {
            int ey = std::min(by + block, y1);
            for (int bx = x0; bx < x1; bx += block) {
                int ex = std::min(bx + block, x1);
                Vector2 centre{static_cast<float>(bx + ex) * 0.5f * inverse,
                               static_cast<float>(by + ey) * 0.5f * inverse};
                float radius = 0.5f * inverse *
                               std::sqrt(static_cast<float>((ex - bx) * (ex - bx) + (ey - by) * (ey - by)));
                Block kind = classify(centre, radius);
                if (kind == Block::EMPTY) {
                    continue;
                }
                for (int y = by; y < ey; ++y) {
                    float* row = &pixels[(static_cast<size_t>(y) * pixelWidth) * 4];
                    for (int x = bx; x < ex; ++x) {
                        Vector2 p{(static_cast<float>(x) + 0.5f) * inverse,
                                  (static_cast<float>(y) + 0.5f) * inverse};
                        float k = kind == Block::FULL ? 1.0f : coverage(p);
                        if (k <= 0.0f) {
                            continue;
                        }
                        Blend(row + static_cast<size_t>(x) * 4, paint.At(p), k);
                    }
                }
            }
        }
    }
    // Source over destination; the canvas keeps premultiplied colour.
    static void Blend(float* dst, const Color& c, float coverage) {
        float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        float keep = 1.0f - a;
        dst[0] = c.r * a + dst[0] * keep;
        dst[1] = c.g * a + dst[1] * keep;
        dst[2] = c.b * a + dst[2] * keep;
        dst[3] = a + dst[3] * keep;
    }

    // The bytes of the canvases that exist at a time are held within a budget, so that pictures drawn on
    // several threads at once do not make the program's peak memory much larger than drawing them one by
    // one: a canvas that would go over it waits until others are gone. A thread that already has one
    // never waits, so that no two threads wait for each other; a canvas larger than the budget is made
    // once it is alone.
    class Budget {
    public:
        explicit Budget(size_t bytes);
        ~Budget();
        Budget(const Budget&) = delete;
        Budget& operator=(const Budget&) = delete;

    private:
        size_t bytes;
    };

    // Large pixel buffers are mapped from the system and given back when the canvas goes, so that a
    // picture drawn on another thread leaves no freed memory behind in that thread's heap.
    template <class T> struct PixelAllocator {
        using value_type = T;
        PixelAllocator() = default;
        template <class U> PixelAllocator(const PixelAllocator<U>&) noexcept {}
        T* allocate(size_t n);
        void deallocate(T* p, size_t n) noexcept;
        template <class U> bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
    };

    int width;
    int height;
    float scale;
    // The picture's size in texture pixels.
    int pixelWidth;
    int pixelHeight;
    Budget budget;
    std::vector<float, PixelAllocator<float>> pixels;
};

} // namespace Game::Content
