#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Texture;

// The uploads of the engine's textures to an SDL renderer, and the copies of their pictures scaled to
// the sizes they are drawn at. A texture is uploaded once and again when its version moves on; an
// upload not drawn for a while is dropped, a scaled copy sooner.
class SdlTextureCache {
public:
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
    struct Entry {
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

    explicit SdlTextureCache(SDL_Renderer* target) : renderer(target) {}
    ~SdlTextureCache() { Forget(); }
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture's upload, made or brought up to date; null when it cannot be uploaded.
    Entry* For(const Texture& texture, uint64_t frame);
    // The upload if there is one, marked as used in this frame: what a frame shows but does not draw.
    Entry* Touch(const Texture* texture, uint64_t frame);
    // The picture's scaled copy at that size, or null when it is drawn scaled as it is.
    SDL_Texture* ScaledCopyOf(Entry& entry, const SDL_Rect& source, int w, int h, uint64_t frame);
    void SeeScaled(Entry& entry, const SDL_Rect& source, int w, int h, uint64_t frame);
    void DropUnused(uint64_t frame);
    // Drops every upload, after the device lost them.
    void Forget();

    size_t Count() const { return textures.size(); }
    uint64_t Uploads() const { return uploads; }

private:
    static ScaledCopy* FindScaledCopy(Entry& entry, const SDL_Rect& source, int w, int h);
    static void DropScaledCopies(Entry& entry, uint64_t unusedFor, uint64_t now);

    SDL_Renderer* renderer;
    std::unordered_map<const Texture*, Entry> textures;
    std::vector<uint32_t> convertScratch;
    uint64_t uploads = 0;
};

} // namespace Engine
