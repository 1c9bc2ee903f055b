#include "SdlRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Texture.h"

#include <SDL_image.h>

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

// How long something may go undrawn before its upload is dropped.
constexpr uint64_t TEXTURE_KEEP_FRAMES = 600;
constexpr uint64_t TEXT_KEEP_FRAMES = 120;
// Scaled copies are large (a background at the window's size): kept only while drawn.
constexpr uint64_t SCALED_KEEP_FRAMES = 60;
constexpr size_t SCALED_SIZES_RESERVED = 8;
constexpr uint64_t SWEEP_EVERY_FRAMES = 60;
// Face size the line height per point is measured at.
constexpr int MEASURE_POINTS = 64;
constexpr int MAX_POINTS = 512;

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

// SDL_ttf counts its own starts and stops, so each renderer starts it once and stops it once.
bool RetainFontLibrary() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}

void ReleaseFontLibrary() {
    TTF_Quit();
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, int w, int h, FontFiles fonts) : renderer(r), width(w), height(h) {
    faces[0].path = std::move(fonts.regular);
    faces[1].path = std::move(fonts.bold);
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    fontsReady = RetainFontLibrary();
    // Say at once which font file is missing, not when the first label shows.
    for (FontFace& face : faces) {
        LoadFace(face);
    }
}

SdlRenderer::~SdlRenderer() {
    ForgetTextures();
    for (FontFace& face : faces) {
        for (auto& [size, font] : face.bySize) {
            TTF_CloseFont(font);
        }
    }
    if (fontsReady) {
        ReleaseFontLibrary();
    }
}

void SdlRenderer::ForgetTextures() {
    for (auto& [key, entry] : textures) {
        DropScaledCopies(entry, 0, frame);
        SDL_DestroyTexture(entry.texture);
    }
    textures.clear();
    for (auto& [key, entry] : texts) {
        SDL_DestroyTexture(entry.texture);
    }
    texts.clear();
}

SdlRenderer::Stats SdlRenderer::GetStats() const {
    return {textureUploads, textRenders, textures.size(), texts.size(), geometryCalls, framesDrawnInPart};
}

SDL_FRect SdlRenderer::ToSdl(float x, float y, float w, float h) const {
    // Screen rectangles grow upwards from the lower-left corner; SDL's grow downwards from the top.
    return {x, static_cast<float>(height) - (y + h), w, h};
}

void SdlRenderer::Draw(const DrawList& list) {
    ++frame;
    // Bounds serve only a later partial frame, which only the software renderer draws.
    if (software) {
        MeasureBounds(list, bounds);
    } else {
        bounds.clear();
    }
    DrawFrame(list, {});
}

void SdlRenderer::DrawChanges(const DrawList& list, std::span<const uint32_t> changed) {
    if (drawnBounds.size() != list.commands.size() || drawnWidth != width || drawnHeight != height) {
        Draw(list);
        return;
    }
    ++frame;
    MeasureBounds(list, bounds);
    if (!DamageOf(changed)) {
        DrawFrame(list, {});
        return;
    }
    if (damageScratch.empty()) {
        // Only what draws nothing changed (a label faded out further, say).
        drawnBounds.swap(bounds);
        ++framesDrawnInPart;
        return;
    }
    ++framesDrawnInPart;
    DrawFrame(list, damageScratch);
}

// The frame has begun and the list's bounds are measured.
void SdlRenderer::DrawFrame(const DrawList& list, std::span<const SDL_Rect> damage) {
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
    drawnBounds.swap(bounds);
    drawnWidth = width;
    drawnHeight = height;
    if (frame % SWEEP_EVERY_FRAMES == 0) {
        DropUnused();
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
        if (area && !SDL_HasIntersection(&bounds[i], area)) {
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
        const CachedText* text =
            pixelSize < 1 ? nullptr
                          : TextFor({*c.text, pixelSize, c.bold, static_cast<uint8_t>(c.alignment)});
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
        if (auto it = textures.find(c.texture); it != textures.end()) {
            it->second.lastUsedFrame = frame;
            const SDL_Rect source = SourceOf(c);
            int scaledW = 0;
            int scaledH = 0;
            // A picture of one colour is filled, never copied.
            if (c.kind == DrawCommand::Kind::Sprite && !it->second.uniform &&
                ScaledSize(c, source, scaledW, scaledH)) {
                SeeScaled(it->second, source, scaledW, scaledH);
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

bool SdlRenderer::DamageOf(std::span<const uint32_t> changed) {
    // More areas than this are merged into one.
    constexpr size_t MAX_AREAS = 8;
    damageScratch.clear();
    auto area = [](const SDL_Rect& r) { return int64_t{r.w} * r.h; };
    auto add = [this](SDL_Rect r) {
        if (SDL_RectEmpty(&r)) {
            return;
        }
        // Merged with every area it touches, and what the merge then touches.
        for (size_t k = 0; k < damageScratch.size();) {
            if (SDL_HasIntersection(&damageScratch[k], &r)) {
                SDL_UnionRect(&damageScratch[k], &r, &r);
                damageScratch.erase(damageScratch.begin() + static_cast<std::ptrdiff_t>(k));
                k = 0;
            } else {
                ++k;
            }
        }
        damageScratch.push_back(r);
    };
    // Where each changed command drew, and where it draws now: apart when it moved far.
    for (uint32_t i : changed) {
        add(drawnBounds[i]);
        add(bounds[i]);
    }
    if (damageScratch.size() > MAX_AREAS) {
        SDL_Rect all = damageScratch.front();
        for (const SDL_Rect& r : damageScratch) {
            SDL_UnionRect(&all, &r, &all);
        }
        damageScratch.assign(1, all);
    }
    int64_t total = 0;
    for (const SDL_Rect& r : damageScratch) {
        total += area(r);
    }
    return total * 2 <= int64_t{width} * height;
}

void SdlRenderer::FillRect(const DrawCommand& c) {
    SDL_SetRenderDrawBlendMode(renderer, c.color.a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_FRect rect = ToSdl(c.screenRect.x, c.screenRect.y, c.screenRect.width, c.screenRect.height);
    SDL_RenderFillRectF(renderer, &rect);
}

SdlRenderer::CachedTexture* SdlRenderer::TextureFor(const Texture& texture) {
    CachedTexture& entry = textures[&texture];
    entry.lastUsedFrame = frame;
    if (entry.texture && entry.serial == texture.Serial() && entry.version == texture.Version() &&
        entry.pixels == texture.Pixels() && entry.width == texture.Width() &&
        entry.height == texture.Height() && entry.name == texture.Name()) {
        return &entry;
    }
    // The copies show the pixels before the change.
    DropScaledCopies(entry, 0, frame);
    if (entry.texture && (entry.width != texture.Width() || entry.height != texture.Height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        // The target's own layout, so that the software renderer blends without converting each frame.
        entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          texture.Width(), texture.Height());
        if (!entry.texture) {
            Log::Error("Could not upload the texture '" + texture.Name() + "': " + SDL_GetError());
            textures.erase(&texture);
            return nullptr;
        }
    }
    const int pitch = texture.Width() * 4;
    convertScratch.resize(static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()));
    SDL_ConvertPixels(texture.Width(), texture.Height(), SDL_PIXELFORMAT_RGBA32, texture.Pixels(), pitch,
                      SDL_PIXELFORMAT_ARGB8888, convertScratch.data(), pitch);
    SDL_UpdateTexture(entry.texture, nullptr, convertScratch.data(), pitch);
    entry.pixels = texture.Pixels();
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.version = texture.Version();
    entry.serial = texture.Serial();
    entry.name = texture.Name();
    const uint32_t* pixels = texture.Pixels();
    entry.opaque =
        std::all_of(pixels, pixels + convertScratch.size(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    entry.uniform =
        std::all_of(pixels, pixels + convertScratch.size(), [&](uint32_t p) { return p == pixels[0]; });
    entry.uniformPixel = entry.uniform ? pixels[0] : 0;
    ++textureUploads;
    return &entry;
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
    CachedTexture* cached = TextureFor(*c.texture);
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
    SDL_Texture* copy =
        upright && ScaledSize(c, source, w, h) ? ScaledCopyOf(*cached, source, w, h) : nullptr;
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
        CachedTexture* cached = TextureFor(*c.texture);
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

namespace {
int SharedVertices(const int* a, const int* b) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        n += a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
    }
    return n;
}
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// Texture coordinates that fall on a texel corner inside the texture: the copy's source is in whole texels.
bool OnTexelCorner(const SDL_FPoint& uv, int width, int height) {
    const float x = uv.x * static_cast<float>(width);
    const float y = uv.y * static_cast<float>(height);
    return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f && x == std::floor(x) &&
           y == std::floor(y);
}
} // namespace

// SDL's software renderer copies two triangles that make an upright rectangle as one picture, far faster
// than it fills triangles; but it sees a rectangle only when the two come split along the diagonal from the
// top-left corner, and it cannot tell texture coordinates that do not span a rectangle. So rectangles are
// handed over split that way, and other neighbouring triangles that share two vertices get a copy of one of
// them, so that they are never mistaken for a rectangle. Other renderers draw the same triangles either way.
void SdlRenderer::ArrangeTriangles(const int32_t* in, uint32_t count, int textureWidth, int textureHeight) {
    indexScratch.clear();
    int prev[3] = {-1, -1, -1};
    bool pending = false; // prev is a triangle the renderer may still pair with the next one
    for (uint32_t t = 0; t + 2 < count; t += 3) {
        int32_t corners[4]; // top left, top right, bottom right, bottom left, on SDL's screen
        if (t + 5 < count && RectangleOf(in + t, in + t + 3, textureWidth, textureHeight, corners)) {
            const int first[3] = {corners[0], corners[1], corners[2]};
            if (!pending || SharedVertices(prev, first) < 2) {
                indexScratch.insert(indexScratch.end(), {corners[0], corners[1], corners[2]});
                indexScratch.insert(indexScratch.end(), {corners[0], corners[2], corners[3]});
                pending = false;
                t += 3;
                continue;
            }
        }
        int triangle[3] = {in[t], in[t + 1], in[t + 2]};
        while (pending && SharedVertices(prev, triangle) >= 2) {
            for (int& k : triangle) {
                if (k == prev[0] || k == prev[1] || k == prev[2]) {
                    const SDL_Vertex copy = geometryScratch[static_cast<size_t>(k)];
                    geometryScratch.push_back(copy);
                    k = static_cast<int>(geometryScratch.size() - 1);
                    break;
                }
            }
        }
        indexScratch.insert(indexScratch.end(), {triangle[0], triangle[1], triangle[2]});
        std::copy(triangle, triangle + 3, prev);
        pending = true;
    }
}

bool SdlRenderer::RectangleOf(const int32_t* a, const int32_t* b, int textureWidth, int textureHeight,
                              int32_t corners[4]) const {
    if (SharedVertices(a, b) != 2 || a[0] == a[1] || a[1] == a[2] || a[0] == a[2] || b[0] == b[1] ||
        b[1] == b[2] || b[0] == b[2]) {
        return false;
    }
    int32_t all[4] = {a[0], a[1], a[2], -1};
    for (int i = 0; i < 3; ++i) {
        if (b[i] != a[0] && b[i] != a[1] && b[i] != a[2]) {
            all[3] = b[i];
        }
    }
    const SDL_Vertex& v0 = geometryScratch[static_cast<size_t>(all[0])];
    float left = v0.position.x, right = v0.position.x, top = v0.position.y, bottom = v0.position.y;
    for (int32_t k : all) {
        const SDL_FPoint& p = geometryScratch[static_cast<size_t>(k)].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!(left < right) || !(top < bottom)) {
        return false;
    }
    corners[0] = corners[1] = corners[2] = corners[3] = -1;
    for (int32_t k : all) {
        const SDL_FPoint& p = geometryScratch[static_cast<size_t>(k)].position;
        const bool isLeft = p.x == left;
        const bool isTop = p.y == top;
        if ((!isLeft && p.x != right) || (!isTop && p.y != bottom)) {
            return false;
        }
        int32_t& slot = corners[isTop ? (isLeft ? 0 : 1) : (isLeft ? 3 : 2)];
        if (slot != -1) {
            return false;
        }
        slot = k;
    }
    // The shared edge must be a diagonal, or the two triangles would overlap.
    auto shared = [a, b](int32_t k) {
        return (k == b[0] || k == b[1] || k == b[2]) && (k == a[0] || k == a[1] || k == a[2]);
    };
    if (!(shared(corners[0]) && shared(corners[2])) && !(shared(corners[1]) && shared(corners[3]))) {
        return false;
    }
    const SDL_Vertex& tl = geometryScratch[static_cast<size_t>(corners[0])];
    const SDL_Vertex& tr = geometryScratch[static_cast<size_t>(corners[1])];
    const SDL_Vertex& br = geometryScratch[static_cast<size_t>(corners[2])];
    const SDL_Vertex& bl = geometryScratch[static_cast<size_t>(corners[3])];
    if (!SameColor(tl.color, tr.color) || !SameColor(tl.color, br.color) || !SameColor(tl.color, bl.color)) {
        return false;
    }
    if (textureWidth == 0) {
        return true; // untextured: filled as a rectangle
    }
    // Texture coordinates of a rectangle of whole texels, upright (or mirrored) like the corners.
    return tl.tex_coord.x == bl.tex_coord.x && tr.tex_coord.x == br.tex_coord.x &&
           tl.tex_coord.y == tr.tex_coord.y && bl.tex_coord.y == br.tex_coord.y &&
           tl.tex_coord.x != tr.tex_coord.x && tl.tex_coord.y != bl.tex_coord.y &&
           OnTexelCorner(tl.tex_coord, textureWidth, textureHeight) &&
           OnTexelCorner(br.tex_coord, textureWidth, textureHeight);
}

bool SdlRenderer::LoadFace(FontFace& face) {
    if (face.failed) {
        return false;
    }
    if (face.lineHeightPerPoint > 0.0f) {
        return true;
    }
    auto fail = [&face](const std::string& why) {
        face.failed = true;
        Log::Error("Text cannot be drawn: the font file '" + face.path.string() + "' " + why +
                   " (Debian's fonts-dejavu-core installs it)");
        return false;
    };
    if (!fontsReady) {
        face.failed = true;
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(face.path, ec)) {
        return fail("is missing");
    }
    TTF_Font* font = TTF_OpenFont(face.path.c_str(), MEASURE_POINTS);
    if (!font) {
        return fail(std::string("could not be read: ") + TTF_GetError());
    }
    face.lineHeightPerPoint = static_cast<float>(TTF_FontHeight(font)) / static_cast<float>(MEASURE_POINTS);
    face.bySize[MEASURE_POINTS] = font;
    return true;
}

TTF_Font* SdlRenderer::FontFor(bool bold, int pixelSize) {
    FontFace& face = faces[bold ? 1 : 0];
    if (!LoadFace(face)) {
        return nullptr;
    }
    // A label's size is its line height; faces are opened in points.
    const int points =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(pixelSize) / face.lineHeightPerPoint)), 1,
                   MAX_POINTS);
    auto it = face.bySize.find(points);
    if (it != face.bySize.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(face.path.c_str(), points);
    if (!font) {
        Log::Error("Could not open the font file '" + face.path.string() + "' at size " +
                   std::to_string(points) + ": " + TTF_GetError());
        face.failed = true;
        return nullptr;
    }
    face.bySize.emplace(points, font);
    return font;
}

const SdlRenderer::CachedText* SdlRenderer::TextFor(const TextKeyView& key) {
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(key.bold, key.pixelSize);
    if (!font) {
        return nullptr;
    }
    TextKey owned{std::string(key.text), key.pixelSize, key.bold, key.alignment};
    // White, tinted when drawn: the same pixels as rasterising in the label's colour.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (owned.text.find('\n') != std::string::npos) {
        static constexpr int ALIGN[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                        TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(font, ALIGN[std::min<int>(key.alignment, 2)]);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, owned.text.c_str(), white);
    }
    if (!surface) {
        Log::Error("Could not draw the text '" + owned.text + "': " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    CachedText entry{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Could not upload the text '" + owned.text + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++textRenders;
    return &texts.emplace(std::move(owned), entry).first->second;
}

void SdlRenderer::DrawText(const DrawCommand& c) {
    if (!c.text || c.text->empty()) {
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(c.fontSize));
    if (pixelSize < 1) {
        return;
    }
    const CachedText* text = TextFor({*c.text, pixelSize, c.bold, static_cast<uint8_t>(c.alignment)});
    if (!text) {
        return;
    }
    SDL_SetTextureColorMod(text->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(text->texture, Byte(c.color.a));
    const SDL_FRect dest = TextDest(c, *text);
    SDL_RenderCopyF(renderer, text->texture, nullptr, &dest);
}

SDL_FRect SdlRenderer::TextDest(const DrawCommand& c, const CachedText& text) const {
    const Rect& r = c.screenRect;
    const float w = static_cast<float>(text.width);
    const float h = static_cast<float>(text.height);
    float x = r.x;
    if (c.alignment == DrawCommand::TextAlignment::Center) {
        x = r.x + (r.width - w) * 0.5f;
    } else if (c.alignment == DrawCommand::TextAlignment::Right) {
        x = r.XMax() - w;
    }
    // Whole pixels keep the glyphs sharp.
    return ToSdl(std::round(x), std::round(r.y + (r.height - h) * 0.5f), w, h);
}

SdlRenderer::ScaledCopy* SdlRenderer::FindScaledCopy(CachedTexture& entry, const SDL_Rect& source, int w,
                                                     int h) {
    for (ScaledCopy& copy : entry.scaled) {
        if (copy.width == w && copy.height == h && SDL_RectEquals(&copy.source, &source)) {
            return &copy;
        }
    }
    return nullptr;
}

void SdlRenderer::SeeScaled(CachedTexture& entry, const SDL_Rect& source, int w, int h) {
    if (ScaledCopy* copy = FindScaledCopy(entry, source, w, h)) {
        copy->seenFrame = frame;
    }
}

SDL_Texture* SdlRenderer::ScaledCopyOf(CachedTexture& entry, const SDL_Rect& source, int w, int h) {
    if (ScaledCopy* found = FindScaledCopy(entry, source, w, h)) {
        found->seenFrame = frame;
        return found->texture;
    }
    // A picture that grows or shrinks makes a copy every frame: those of its sizes shown neither in
    // this frame nor in the one before go at once.
    std::erase_if(entry.scaled, [this](const ScaledCopy& old) {
        if (old.seenFrame + 1 >= frame) {
            return false;
        }
        if (old.texture) {
            SDL_DestroyTexture(old.texture);
        }
        return true;
    });
    if (entry.scaled.capacity() == 0) {
        // Room for the sizes one picture is seen at over two frames (voters far and near, a zoom), so
        // that a warm frame never grows the list.
        entry.scaled.reserve(SCALED_SIZES_RESERVED);
    }
    // A picture that cannot be copied is drawn scaled from then on (its texture stays null).
    ScaledCopy& slot = entry.scaled.emplace_back(ScaledCopy{source, w, h, nullptr, frame});
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) {
        return nullptr; // drawn scaled, as before
    }
    // Scaled by the same copy a direct draw makes, with nothing blended or tinted on the way.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(entry.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(entry.texture, &a);
    SDL_GetTextureBlendMode(entry.texture, &mode);
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    const bool made = SDL_SetRenderTarget(renderer, copy) == 0 &&
                      SDL_RenderCopy(renderer, entry.texture, &source, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureColorMod(entry.texture, r, g, b);
    SDL_SetTextureAlphaMod(entry.texture, a);
    SDL_SetTextureBlendMode(entry.texture, mode);
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    slot.texture = copy;
    return copy;
}

void SdlRenderer::DropScaledCopies(CachedTexture& entry, uint64_t unusedFor, uint64_t now) {
    std::erase_if(entry.scaled, [&](const ScaledCopy& s) {
        if (unusedFor > 0 && now - s.seenFrame <= unusedFor) {
            return false;
        }
        if (s.texture) {
            SDL_DestroyTexture(s.texture);
        }
        return true;
    });
}

void SdlRenderer::DropUnused() {
    for (auto it = textures.begin(); it != textures.end();) {
        CachedTexture& entry = it->second;
        const bool unused = frame - entry.lastUsedFrame > TEXTURE_KEEP_FRAMES;
        DropScaledCopies(entry, unused ? 0 : SCALED_KEEP_FRAMES, frame);
        if (unused) {
            SDL_DestroyTexture(entry.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(texts, [this](const auto& item) {
        if (frame - item.second.lastUsedFrame <= TEXT_KEEP_FRAMES) {
            return false;
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& out) const {
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width * 4) != 0) {
        Log::Error(std::string("Could not read the picture back: ") + SDL_GetError());
        return false;
    }
    return true;
}

namespace {

// An SDL stream that collects what is written into memory: the PNG is made there first, so that
// every write to the file itself can be checked.
SDL_RWops* MemoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
        // Only asking where the end is: the writer appends.
        return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

bool SavePng(const uint32_t* rgba, int width, int height, const std::filesystem::path& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Could not save the picture to '" + path.string() + "': " + SDL_GetError());
        return false;
    }
    std::vector<unsigned char> png;
    SDL_RWops* stream = MemoryWriter(png);
    const int result = stream ? IMG_SavePNG_RW(surface, stream, 1) : -1;
    SDL_FreeSurface(surface);
    if (result != 0 || png.empty()) {
        Log::Error("Could not save the picture to '" + path.string() + "': " + IMG_GetError());
        return false;
    }
    // Written beside the target and renamed into place: a failed write leaves no cut-off picture. A
    // path that is there and is no regular file (a device, a pipe) is written as it is.
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    std::filesystem::path temporary = path;
    if (!inPlace) {
        temporary += ".part";
    }
    // The first failure's reason is kept.
    int error = 0;
    const auto check = [&error](bool ok) {
        if (!ok && error == 0) {
            error = errno != 0 ? errno : EIO;
        }
    };
    errno = 0;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    check(file != nullptr);
    if (file) {
        check(std::fwrite(png.data(), 1, png.size(), file) == png.size());
        check(std::fflush(file) == 0);
        check(std::fclose(file) == 0);
    }
    bool written = error == 0;
    std::error_code renameError;
    if (written && !inPlace) {
        std::filesystem::rename(temporary, path, renameError);
        written = !renameError;
        error = renameError.value();
    }
    if (!written) {
        std::error_code ignored;
        if (!inPlace) {
            std::filesystem::remove(temporary, ignored);
        }
        Log::Error("Could not save the picture to '" + path.string() +
                   "': " + std::error_code(error, std::generic_category()).message());
        return false;
    }
    return true;
}

} // namespace Engine
