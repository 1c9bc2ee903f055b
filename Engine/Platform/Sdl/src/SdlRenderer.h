#pragma once

#include "Engine/Render/FontFiles.h"
#include "Engine/Render/PngFile.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
// Textures are uploaded once and again when their version moves on; a label is rasterised once for
// its (text, size, boldness, alignment) and tinted when drawn, so that a fading or recoloured label is
// not rasterised again. Entries that have not been drawn for a while are dropped.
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
    // Drops every uploaded texture and label, after the device lost them.
    void ForgetTextures();
    // Reads the renderer's current target: RGBA bytes, rows from the top.
    bool ReadPixels(std::vector<uint32_t>& out) const;
    Stats GetStats() const;

private:
    // A picture (part of a texture) scaled once to the size it is drawn at, so that drawing it is a
    // plain copy: far cheaper for the software renderer than scaling every frame, and the same pixels
    // whether the whole picture or only part of it is drawn (a clipped scaled copy samples the texels
    // a little differently, and SDL blends a scaled copy with another blitter than a plain one). Every
    // frame that shows it sees it, also one that draws only elsewhere.
    struct ScaledCopy {
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        SDL_Texture* texture = nullptr;
        uint64_t seenFrame = 0;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        // What the upload was made from: a texture made later at the same address has another serial.
        uint64_t serial = 0;
        const uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
        // No see-through pixel: drawn untinted, it is copied instead of blended.
        bool opaque = false;
        // Every pixel is this one (RGBA bytes): drawn unturned, it is filled instead of copied.
        bool uniform = false;
        uint32_t uniformPixel = 0;
        std::string name;
        uint64_t lastUsedFrame = 0;
        std::vector<ScaledCopy> scaled;
    };
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold;
        uint8_t alignment;
    };
    struct TextKeyView {
        std::string_view text;
        int pixelSize;
        bool bold;
        uint8_t alignment;
    };
    struct TextKeyHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (static_cast<size_t>(k.pixelSize) << 3) ^
                   (static_cast<size_t>(k.bold) << 1) ^ (static_cast<size_t>(k.alignment) << 16);
        }
        size_t operator()(const TextKey& k) const { return (*this)(View(k)); }
    };
    struct TextKeyEqual {
        using is_transparent = void;
        bool operator()(const TextKeyView& a, const TextKeyView& b) const {
            return a.pixelSize == b.pixelSize && a.bold == b.bold && a.alignment == b.alignment &&
                   a.text == b.text;
        }
        bool operator()(const TextKey& a, const TextKey& b) const { return (*this)(View(a), View(b)); }
        bool operator()(const TextKey& a, const TextKeyView& b) const { return (*this)(View(a), b); }
        bool operator()(const TextKeyView& a, const TextKey& b) const { return (*this)(a, View(b)); }
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };
    struct FontFace {
        std::filesystem::path path;
        bool failed = false;
        // Line height of the face per point of size, measured once.
        float lineHeightPerPoint = 0.0f;
        std::map<int, TTF_Font*> bySize;
    };

    static TextKeyView View(const TextKey& k) { return {k.text, k.pixelSize, k.bold, k.alignment}; }

    // A frame: the whole list, or only what lies in the damaged areas.
    void DrawFrame(const DrawList& list, std::span<const SDL_Rect> damage);
    void DrawCommands(const DrawList& list, const SDL_Rect* area);
    // Where each command draws, in pixels of the target (top-left origin), a little larger than it
    // does; empty for commands that draw nothing.
    void MeasureBounds(const DrawList& list, std::vector<SDL_Rect>& out);
    SDL_Rect BoundsOf(const DrawList& list, const DrawCommand& c);
    // The damaged areas of a change: each command's old and new place, overlapping areas merged. False
    // when drawing them would cost about as much as drawing the whole picture.
    bool DamageOf(std::span<const uint32_t> changed);
    void FillRect(const DrawCommand& c);
    void DrawSprite(const DrawCommand& c);
    void FillUniform(const DrawCommand& c, uint32_t rgba);
    void DrawText(const DrawCommand& c);
    // Where a label's rasterised text is drawn, in target pixels.
    SDL_FRect TextDest(const DrawCommand& c, const CachedText& text) const;
    void DrawGeometry(const DrawList& list, const DrawCommand& c);
    // A clip command's rectangle in target pixels, or the whole target when it lifts the clip.
    SDL_Rect ClipOf(const DrawCommand& c) const;
    // Texture size in texels; 0 for untextured triangles.
    void ArrangeTriangles(const int32_t* indices, uint32_t count, int textureWidth, int textureHeight);
    bool RectangleOf(const int32_t* first, const int32_t* second, int textureWidth, int textureHeight,
                     int32_t corners[4]) const;
    CachedTexture* TextureFor(const Texture& texture);
    // The picture's scaled copy at that size, or null when it is drawn scaled as it is.
    SDL_Texture* ScaledCopyOf(CachedTexture& entry, const SDL_Rect& source, int w, int h);
    static ScaledCopy* FindScaledCopy(CachedTexture& entry, const SDL_Rect& source, int w, int h);
    void SeeScaled(CachedTexture& entry, const SDL_Rect& source, int w, int h);
    // The size a sprite showing `source` is drawn at, when it is drawn from a scaled copy.
    bool ScaledSize(const DrawCommand& c, const SDL_Rect& source, int& w, int& h) const;
    static void DropScaledCopies(CachedTexture& entry, uint64_t unusedFor, uint64_t now);
    const CachedText* TextFor(const TextKeyView& key);
    TTF_Font* FontFor(bool bold, int pixelSize);
    bool LoadFace(FontFace& face);
    SDL_FRect ToSdl(float x, float y, float w, float h) const;
    void DropUnused();

    SDL_Renderer* renderer;
    int width;
    int height;
    FontFace faces[2]; // regular, bold
    bool fontsReady = false;
    // SDL's software renderer: it scales on the processor (so scaled copies pay) and its target keeps
    // what was drawn (so partial frames can be drawn).
    bool software = false;
    std::unordered_map<const Texture*, CachedTexture> textures;
    std::unordered_map<TextKey, CachedText, TextKeyHash, TextKeyEqual> texts;
    std::vector<uint32_t> convertScratch;
    std::vector<SDL_Vertex> geometryScratch;
    std::vector<int> indexScratch;
    // Where each command of the list last drawn drew, and of the list being drawn; the target's size then.
    std::vector<SDL_Rect> drawnBounds;
    std::vector<SDL_Rect> bounds;
    int drawnWidth = 0;
    int drawnHeight = 0;
    std::vector<SDL_Rect> damageScratch;
    uint64_t frame = 0;
    uint64_t textureUploads = 0;
    uint64_t textRenders = 0;
    uint64_t geometryCalls = 0;
    uint64_t framesDrawnInPart = 0;
};

// SDL_ttf's lifetime: counted by SDL_ttf, so that a window and offscreen renderers can share it. Retain
// is true when the library started; only then is it released.
bool RetainFontLibrary();
void ReleaseFontLibrary();

} // namespace Engine
