#include "SdlTextureCache.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Texture.h"

#include <algorithm>

namespace Engine {

namespace {
// How long something may go undrawn before its upload is dropped.
constexpr uint64_t TEXTURE_KEEP_FRAMES = 600;
// Scaled copies are large (a background at the window's size): kept only while drawn.
constexpr uint64_t SCALED_KEEP_FRAMES = 60;
constexpr size_t SCALED_SIZES_RESERVED = 8;
} // namespace

SdlTextureCache::Entry* SdlTextureCache::For(const Texture& texture, uint64_t frame) {
    Entry& entry = textures[&texture];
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
    ++uploads;
    return &entry;
}

SdlTextureCache::Entry* SdlTextureCache::Touch(const Texture* texture, uint64_t frame) {
    auto it = textures.find(texture);
    if (it == textures.end()) {
        return nullptr;
    }
    it->second.lastUsedFrame = frame;
    return &it->second;
}

SdlTextureCache::ScaledCopy* SdlTextureCache::FindScaledCopy(Entry& entry, const SDL_Rect& source, int w,
                                                             int h) {
    for (ScaledCopy& copy : entry.scaled) {
        if (copy.width == w && copy.height == h && SDL_RectEquals(&copy.source, &source)) {
            return &copy;
        }
    }
    return nullptr;
}

void SdlTextureCache::SeeScaled(Entry& entry, const SDL_Rect& source, int w, int h, uint64_t frame) {
    if (ScaledCopy* copy = FindScaledCopy(entry, source, w, h)) {
        copy->seenFrame = frame;
    }
}

SDL_Texture* SdlTextureCache::ScaledCopyOf(Entry& entry, const SDL_Rect& source, int w, int h,
                                           uint64_t frame) {
    if (ScaledCopy* found = FindScaledCopy(entry, source, w, h)) {
        found->seenFrame = frame;
        return found->texture;
    }
    // A picture that grows or shrinks makes a copy every frame: those of its sizes shown neither in
    // this frame nor in the one before go at once.
    std::erase_if(entry.scaled, [frame](const ScaledCopy& old) {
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

void SdlTextureCache::DropScaledCopies(Entry& entry, uint64_t unusedFor, uint64_t now) {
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

void SdlTextureCache::DropUnused(uint64_t frame) {
    for (auto it = textures.begin(); it != textures.end();) {
        Entry& entry = it->second;
        const bool unused = frame - entry.lastUsedFrame > TEXTURE_KEEP_FRAMES;
        DropScaledCopies(entry, unused ? 0 : SCALED_KEEP_FRAMES, frame);
        if (unused) {
            SDL_DestroyTexture(entry.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextureCache::Forget() {
    for (auto& [key, entry] : textures) {
        DropScaledCopies(entry, 0, 0);
        SDL_DestroyTexture(entry.texture);
    }
    textures.clear();
}

} // namespace Engine
