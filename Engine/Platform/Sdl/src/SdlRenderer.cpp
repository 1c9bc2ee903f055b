#include "SdlRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace Engine {

namespace {

// How often unused uploads and labels are looked for.
constexpr uint64_t SWEEP_EVERY_FRAMES = 60;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The whole texels of a sprite's texture that it shows; empty when it shows none.
SDL_Rect SourceOf(const DrawCommand& c) {
    if (!(c.sourceRect.width > 0.0f && c.sourceRect.height > 0.0f)) {
        return {0, 0, c.texture->Width(), c.texture->Height()};
    }
    const float texW = static_cast<float>(c.texture->Width());
    const float texH = static_cast<float>(c.texture->Height());
    const float x0 = std::clamp(c.sourceRect.x, 0.0f, texW);
    const float y0 = std::clamp(c.sourceRect.y, 0.0f, texH);
    const float x1 = std::clamp(c.sourceRect.XMax(), 0.0f, texW);
    const float y1 = std::clamp(c.sourceRect.YMax(), 0.0f, texH);
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
            static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, int w, int h, FontFiles fonts)
    : renderer(r), width(w), height(h), textureCache(r), textCache(r, std::move(fonts)) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::ForgetTextures() {
    textureCache.Forget();
    textCache.Forget();
}

SdlRenderer::Stats SdlRenderer::GetStats() const {
    return {textureCache.Uploads(), textCache.Renders(), textureCache.Count(),
            textCache.Count(),      geometryCalls,       framesDrawnInPart};
}

SDL_FRect SdlRenderer::ToSdl(float x, float y, float w, float h) const {
    // Screen rectangles grow upwards from the lower-left corner; SDL's grow downwards from the top.
    return {x, static_cast<float>(height) - (y + h), w, h};
}

void SdlRenderer::Draw(const DrawList& list) {
    ++frame;
    // Bounds serve only a later partial frame, which only the software renderer draws.
    if (software) {
        MeasureBounds(list, changes.Bounds());
    } else {
        changes.Bounds().clear();
    }
    DrawFrame(list, {});
}

void SdlRenderer::DrawChanges(const DrawList& list, std::span<const uint32_t> changed) {
    if (!changes.CanDrawChangesOf(list.commands.size(), width, height)) {
        Draw(list);
        return;
    }
    ++frame;
    MeasureBounds(list, changes.Bounds());
    if (!changes.FindDamage(changed, width, height)) {
        DrawFrame(list, {});
        return;
    }
    drewWhole = false;
    if (changes.Damage().empty()) {
        // Only what draws nothing changed (a label faded out further, say).
        changes.Drawn(width, height);
        ++framesDrawnInPart;
        return;
    }
    ++framesDrawnInPart;
    DrawFrame(list, changes.Damage());
}

// The frame has begun and the list's bounds are measured.
void SdlRenderer::DrawFrame(const DrawList& list, std::span<const SDL_Rect> damage) {
    drewWhole = damage.empty();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (damage.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        DrawCommands(list, nullptr);
    } else {
        for (const SDL_Rect& area : damage) {
            // The clear ignores the clip; the black under an area is filled.
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer, &area);
            SDL_RenderSetClipRect(renderer, &area);
            DrawCommands(list, &area);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    changes.Drawn(width, height);
    if (frame % SWEEP_EVERY_FRAMES == 0) {
        textureCache.DropUnused(frame);
        textCache.DropUnused(frame);
    }
}

// Draws the commands, or with an area only those that reach into it, clipped to it.
void SdlRenderer::DrawCommands(const DrawList& list, const SDL_Rect* area) {
    const SDL_Rect whole{0, 0, width, height};
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == DrawCommand::Kind::Clip) {
            const SDL_Rect clip = ClipOf(c);
            SDL_Rect inside{};
            if (!area) {
                SDL_RenderSetClipRect(renderer, SDL_RectEquals(&clip, &whole) ? nullptr : &clip);
            } else if (SDL_IntersectRect(&clip, area, &inside)) {
                SDL_RenderSetClipRect(renderer, &inside);
            } else {
                // Nothing under this clip reaches the area: a one-pixel clip outside the target.
                const SDL_Rect none{-1, -1, 1, 1};
                SDL_RenderSetClipRect(renderer, &none);
            }
            continue;
        }
        if (area && !SDL_HasIntersection(&changes.BoundsAt(i), area)) {
            continue;
        }
        if (c.screenRect.width <= 0.0f || c.screenRect.height <= 0.0f || c.color.a <= 0.0f) {
            continue;
        }
        switch (c.kind) {
        case DrawCommand::Kind::FillRect:
            FillRect(c);
            break;
        case DrawCommand::Kind::Sprite:
            if (c.texture) {
                DrawSprite(c);
            } else {
                FillRect(c);
            }
            break;
        case DrawCommand::Kind::Text:
            DrawText(c);
            break;
        case DrawCommand::Kind::Geometry:
            DrawGeometry(list, c);
            break;
        case DrawCommand::Kind::Clip:
            break;
        }
    }
}

void SdlRenderer::MeasureBounds(const DrawList& list, std::vector<SDL_Rect>& out) {
    out.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        out[i] = BoundsOf(list, list.commands[i]);
    }
}

SDL_Rect SdlRenderer::BoundsOf(const DrawList& list, const DrawCommand& c) {
    // A pixel more on every side than the drawing's own rectangle: SDL rounds float rectangles to
    // whole pixels as it likes.
    constexpr float MARGIN = 2.0f;
    if (c.kind == DrawCommand::Kind::Clip || c.screenRect.width <= 0.0f || c.screenRect.height <= 0.0f ||
        c.color.a <= 0.0f) {
        return {};
    }
    const float h = static_cast<float>(height);
    float left = c.screenRect.x;
    float right = c.screenRect.XMax();
    float top = h - c.screenRect.YMax();
    float bottom = h - c.screenRect.y;
    if (c.kind == DrawCommand::Kind::Text) {
        if (!c.text || c.text->empty()) {
            return {};
        }
        const int pixelSize = static_cast<int>(std::lround(c.fontSize));
        const SdlTextCache::Text* text =
            pixelSize < 1
                ? nullptr
                : textCache.For({*c.text, pixelSize, c.bold, static_cast<uint8_t>(c.alignment)}, frame);
        if (!text) {
            return {};
        }
        const SDL_FRect dest = TextDest(c, *text);
        left = dest.x;
        right = dest.x + dest.w;
        top = dest.y;
        bottom = dest.y + dest.h;
    } else if (c.kind == DrawCommand::Kind::Geometry) {
        const size_t end = size_t{c.firstVertex} + c.vertexCount;
        if (c.vertexCount == 0 || end > list.vertices.size()) {
            return {};
        }
        left = top = std::numeric_limits<float>::max();
        right = bottom = std::numeric_limits<float>::lowest();
        for (size_t v = c.firstVertex; v < end; ++v) {
            const Vector2& p = list.vertices[v].position;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, h - p.y);
            bottom = std::max(bottom, h - p.y);
        }
    } else if (c.rotationDegrees != 0.0f) {
        // Turned about its centre: within the circle through its corners.
        const float cx = (left + right) * 0.5f;
        const float cy = (top + bottom) * 0.5f;
        const float r = 0.5f * std::hypot(c.screenRect.width, c.screenRect.height);
        left = cx - r;
        right = cx + r;
        top = cy - r;
        bottom = cy + r;
    }
    if (c.texture && c.kind != DrawCommand::Kind::Geometry) {
        // Undrawn when outside the changes, but still on screen: its upload and scaled copy are kept.
        if (SdlTextureCache::Entry* entry = textureCache.Touch(c.texture, frame)) {
            const SDL_Rect source = SourceOf(c);
            int scaledW = 0;
            int scaledH = 0;
            // A picture of one colour is filled, never copied.
            if (c.kind == DrawCommand::Kind::Sprite && !entry->uniform &&
                ScaledSize(c, source, scaledW, scaledH)) {
                textureCache.SeeScaled(*entry, source, scaledW, scaledH, frame);
            }
        }
    }
    const float limit = static_cast<float>(std::max(width, height)) + 2.0f * MARGIN;
    auto pixel = [limit](float v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
    const SDL_Rect drawn{pixel(std::floor(left - MARGIN)), pixel(std::floor(top - MARGIN)), 0, 0};
    SDL_Rect sized = drawn;
    sized.w = pixel(std::ceil(right + MARGIN)) - drawn.x;
    sized.h = pixel(std::ceil(bottom + MARGIN)) - drawn.y;
    const SDL_Rect target{0, 0, width, height};
    SDL_Rect out{};
    return SDL_IntersectRect(&sized, &target, &out) ? out : SDL_Rect{};
}

void SdlRenderer::FillRect(const DrawCommand& c) {
    SDL_SetRenderDrawBlendMode(renderer, c.color.a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_FRect rect = ToSdl(c.screenRect.x, c.screenRect.y, c.screenRect.width, c.screenRect.height);
    SDL_RenderFillRectF(renderer, &rect);
}

bool SdlRenderer::ScaledSize(const DrawCommand& c, const SDL_Rect& source, int& w, int& h) const {
    if (!software || c.rotationDegrees != 0.0f || c.flipX || c.flipY) {
        return false;
    }
    // The software renderer drops the fractions of a copy's size.
    w = static_cast<int>(c.screenRect.width);
    h = static_cast<int>(c.screenRect.height);
    return (w != source.w || h != source.h) && w > 0 && h > 0 && source.w > 0 && source.h > 0;
}

void SdlRenderer::DrawSprite(const DrawCommand& c) {
    SdlTextureCache::Entry* cached = textureCache.For(*c.texture, frame);
    if (!cached) {
        return;
    }
    SDL_Texture* texture = cached->texture;
    const SDL_Rect source = SourceOf(c);
    if (source.w <= 0 || source.h <= 0) {
        return;
    }
    if (cached->uniform && c.rotationDegrees == 0.0f) {
        FillUniform(c, cached->uniformPixel);
        return;
    }
    SDL_FRect dest = ToSdl(c.screenRect.x, c.screenRect.y, c.screenRect.width, c.screenRect.height);
    const bool upright = c.rotationDegrees == 0.0f && !c.flipX && !c.flipY;
    // Drawn at another size than its own: from its scaled copy, whole, at the copy's size.
    int w = 0;
    int h = 0;
    SDL_Texture* copy = upright && ScaledSize(c, source, w, h)
                            ? textureCache.ScaledCopyOf(*cached, source, w, h, frame)
                            : nullptr;
    SDL_Texture* drawn = copy ? copy : texture;
    SDL_SetTextureColorMod(drawn, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(drawn, Byte(c.color.a));
    // Opaque pictures at full alpha (backgrounds, mostly) are copied: the software renderer's fastest path.
    SDL_SetTextureBlendMode(drawn,
                            cached->opaque && c.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (copy) {
        dest.w = static_cast<float>(w);
        dest.h = static_cast<float>(h);
        SDL_RenderCopyF(renderer, copy, nullptr, &dest);
        return;
    }
    if (upright) {
        SDL_RenderCopyF(renderer, texture, &source, &dest);
        return;
    }
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down: on screen, the same way.
    SDL_RenderCopyExF(renderer, texture, &source, &dest, -static_cast<double>(c.rotationDegrees), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// A picture of one colour (the plain white that panels and shades are cut from) stretched over a
// rectangle: the software renderer scales and tints it a pixel at a time, far slower than it fills. The
// fill gets the colour the tinted copy would have had, worked out as SDL's blitter does (tint, fade,
// then weight the colour by its alpha), so the pixels come out the same.
void SdlRenderer::FillUniform(const DrawCommand& c, uint32_t rgba) {
    auto channel = [](uint32_t value, float tint) {
        return static_cast<Uint8>((value & 0xFFu) * Byte(tint) / 255u);
    };
    const Uint8 a = channel(rgba >> 24, c.color.a);
    if (a == 0) {
        return;
    }
    Uint8 r = channel(rgba, c.color.r);
    Uint8 g = channel(rgba >> 8, c.color.g);
    Uint8 b = channel(rgba >> 16, c.color.b);
    SDL_SetRenderDrawBlendMode(renderer, a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_FRect rect = ToSdl(c.screenRect.x, c.screenRect.y, c.screenRect.width, c.screenRect.height);
    SDL_RenderFillRectF(renderer, &rect);
}

SDL_Rect SdlRenderer::ClipOf(const DrawCommand& c) const {
    if (c.screenRect.width <= 0.0f || c.screenRect.height <= 0.0f) {
        return {0, 0, width, height};
    }
    // Whole pixels that the rectangle covers at least half of, as the fills beside it are drawn.
    const int x0 = static_cast<int>(std::lround(c.screenRect.x));
    const int x1 = static_cast<int>(std::lround(c.screenRect.XMax()));
    const int top = static_cast<int>(std::lround(static_cast<float>(height) - c.screenRect.YMax()));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(height) - c.screenRect.y));
    return {x0, top, std::max(x1 - x0, 1), std::max(bottom - top, 1)};
}

void SdlRenderer::DrawGeometry(const DrawList& list, const DrawCommand& c) {
    if (c.indexCount == 0 || c.vertexCount == 0 || c.firstVertex + c.vertexCount > list.vertices.size() ||
        c.firstIndex + c.indexCount > list.indices.size()) {
        return;
    }
    geometryScratch.resize(c.vertexCount);
    const float h = static_cast<float>(height);
    const GeometryVertex* in = list.vertices.data() + c.firstVertex;
    bool seeThrough = false;
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const GeometryVertex& v = in[i];
        const Uint8 alpha = Byte(v.color.a);
        seeThrough |= alpha < 255;
        // Screen y and texture v grow upwards here; SDL's grow downwards.
        geometryScratch[i] = {{v.position.x, h - v.position.y},
                              {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), alpha},
                              {v.uv.x, 1.0f - v.uv.y}};
    }
    SDL_Texture* texture = nullptr;
    if (c.texture) {
        SdlTextureCache::Entry* cached = textureCache.For(*c.texture, frame);
        if (!cached) {
            return;
        }
        texture = cached->texture;
        seeThrough |= !cached->opaque;
        // The vertices carry the whole tint; a sprite's tint left on the texture must not add to it.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Opaque triangles are copied, not blended: the software renderer's fast path, as for sprites.
        SDL_SetTextureBlendMode(texture, seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderDrawBlendMode(renderer, seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    ArrangeTriangles(list.indices.data() + c.firstIndex, c.indexCount, c.texture ? c.texture->Width() : 0,
                     c.texture ? c.texture->Height() : 0);
    SDL_RenderGeometry(renderer, texture, geometryScratch.data(), static_cast<int>(geometryScratch.size()),
                       indexScratch.data(), static_cast<int>(indexScratch.size()));
    ++geometryCalls;
}

void SdlRenderer::DrawText(const DrawCommand& c) {
    if (!c.text || c.text->empty()) {
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(c.fontSize));
    if (pixelSize < 1) {
        return;
    }
    const SdlTextCache::Text* text =
        textCache.For({*c.text, pixelSize, c.bold, static_cast<uint8_t>(c.alignment)}, frame);
    if (!text) {
        return;
    }
    SDL_SetTextureColorMod(text->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(text->texture, Byte(c.color.a));
    const SDL_FRect dest = TextDest(c, *text);
    SDL_RenderCopyF(renderer, text->texture, nullptr, &dest);
}

SDL_FRect SdlRenderer::TextDest(const DrawCommand& c, const SdlTextCache::Text& text) const {
    const Rect& r = c.screenRect;
    float w = static_cast<float>(text.width);
    float h = static_cast<float>(text.height);
    if (c.shrinkToFit && w > r.width && r.width > 0.0f) {
        h *= r.width / w;
        w = r.width;
    }
    float x = r.x;
    if (c.alignment == DrawCommand::TextAlignment::Center) {
        x = r.x + (r.width - w) * 0.5f;
    } else if (c.alignment == DrawCommand::TextAlignment::Right) {
        x = r.XMax() - w;
    }
    // Whole pixels keep the glyphs sharp.
    return ToSdl(std::round(x), std::round(r.y + (r.height - h) * 0.5f), w, h);
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& out) const {
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width * 4) != 0) {
        Log::Error(std::string("Could not read the picture back: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
