#pragma once

#include "Engine/Render/FontFiles.h"
#include "Engine/Render/PngFile.h"

#include "SdlDamageTracker.h"
#include "SdlTextCache.h"
#include "SdlTextureCache.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct DrawCommand;
struct DrawList;
class Texture;

// Draws draw lists through an SDL renderer into its current target, which has the logical screen's
// size. Shared by the window and the offscreen renderer so that both show the same pixels.
//
// It owns a cache of texture uploads and scaled copies, a cache of rasterised labels, and the tracker of
// where the last frame drew, from which a frame that changed in a few places is drawn only there.
class SdlRenderer {
public:
    struct Stats {
        uint64_t textureUploads = 0;
        uint64_t textRenders = 0;
        size_t cachedTextures = 0;
        size_t cachedTexts = 0;
        uint64_t geometryCalls = 0;
        // Frames drawn only where they changed.
        uint64_t framesDrawnInPart = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, int width, int height, FontFiles fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The size of the picture drawn into, when the window's changes.
    void SetSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }
    // SDL's software renderer, whose target keeps its picture: DrawChanges may be used with it.
    bool IsSoftware() const { return software; }
    // Draws the whole list.
    void Draw(const DrawList& list);
    // Draws the list into a target that still holds the list drawn before it here, again only where
    // the commands at the places `changed` draw, before or now (what RepaintCheck names). The other
    // commands must be unchanged and the clips the same. Where the changes cover most of the picture,
    // the whole list is drawn.
    void DrawChanges(const DrawList& list, std::span<const uint32_t> changed);
    // Where the last Draw or DrawChanges changed the target: all of it, or only ChangedAreas (none when
    // only what draws nothing changed). A copy of the target brought up to date there shows the same.
    bool DrewWhole() const { return drewWhole; }
    std::span<const SDL_Rect> ChangedAreas() const {
        return drewWhole ? std::span<const SDL_Rect>{} : changes.Damage();
    }
    // Drops every uploaded texture and label, after the device lost them.
    void ForgetTextures();
    // Reads the renderer's current target: RGBA bytes, rows from the top.
    bool ReadPixels(std::vector<uint32_t>& out) const;
    Stats GetStats() const;

private:
    // A frame: the whole list, or only what lies in the damaged areas.
    void DrawFrame(const DrawList& list, std::span<const SDL_Rect> damage);
    void DrawCommands(const DrawList& list, const SDL_Rect* area);
    // Where each command draws, in pixels of the target (top-left origin), a little larger than it
    // does; empty for commands that draw nothing.
    void MeasureBounds(const DrawList& list, std::vector<SDL_Rect>& out);
    SDL_Rect BoundsOf(const DrawList& list, const DrawCommand& c);
    void FillRect(const DrawCommand& c);
    void DrawSprite(const DrawCommand& c);
    void FillUniform(const DrawCommand& c, uint32_t rgba);
    void DrawText(const DrawCommand& c);
    // Where a label's rasterised text is drawn, in target pixels.
    SDL_FRect TextDest(const DrawCommand& c, const SdlTextCache::Text& text) const;
    void DrawGeometry(const DrawList& list, const DrawCommand& c);
    // A clip command's rectangle in target pixels, or the whole target when it lifts the clip.
    SDL_Rect ClipOf(const DrawCommand& c) const;
    // Texture size in texels; 0 for untextured triangles.
    void ArrangeTriangles(const int32_t* indices, uint32_t count, int textureWidth, int textureHeight);
    bool RectangleOf(const int32_t* first, const int32_t* second, int textureWidth, int textureHeight,
                     int32_t corners[4]) const;
    // The size a sprite showing `source` is drawn at, when it is drawn from a scaled copy.
    bool ScaledSize(const DrawCommand& c, const SDL_Rect& source, int& w, int& h) const;
    SDL_FRect ToSdl(float x, float y, float w, float h) const;

    SDL_Renderer* renderer;
    int width;
    int height;
    // SDL's software renderer: it scales on the processor (so scaled copies pay) and its target keeps
    // what was drawn (so partial frames can be drawn).
    bool software = false;
    SdlTextureCache textureCache;
    SdlTextCache textCache;
    SdlDamageTracker changes;
    std::vector<SDL_Vertex> geometryScratch;
    std::vector<int> indexScratch;
    uint64_t frame = 0;
    uint64_t geometryCalls = 0;
    uint64_t framesDrawnInPart = 0;
    bool drewWhole = true;
};

} // namespace Engine
