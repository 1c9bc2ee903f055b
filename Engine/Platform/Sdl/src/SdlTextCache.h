#pragma once

#include "Engine/Render/FontFiles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// Labels rasterised by SDL_ttf into textures of an SDL renderer: once for each (text, size, boldness,
// alignment), in white, so that a fading or recoloured label is tinted, not rasterised again. A label
// not drawn for a while is dropped. Holds the font faces at the sizes asked for.
class SdlTextCache {
public:
    struct Key {
        std::string_view text;
        int pixelSize;
        bool bold;
        uint8_t alignment;
    };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, FontFiles fonts);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The label's texture, rasterised on first use; null when it cannot be drawn (the reason is logged).
    const Text* For(const Key& key, uint64_t frame);
    void DropUnused(uint64_t frame);
    // Drops every label, after the device lost them.
    void Forget();

    size_t Count() const { return texts.size(); }
    uint64_t Renders() const { return renders; }

private:
    // The text as drawn, into shown.
    static void WithReplacements(TTF_Font* font, const std::string& text, std::string& shown);
    struct OwnedKey {
        std::string text;
        int pixelSize;
        bool bold;
        uint8_t alignment;
    };
    static Key View(const OwnedKey& k) { return {k.text, k.pixelSize, k.bold, k.alignment}; }
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const Key& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (static_cast<size_t>(k.pixelSize) << 3) ^
                   (static_cast<size_t>(k.bold) << 1) ^ (static_cast<size_t>(k.alignment) << 16);
        }
        size_t operator()(const OwnedKey& k) const { return (*this)(View(k)); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const {
            return a.pixelSize == b.pixelSize && a.bold == b.bold && a.alignment == b.alignment &&
                   a.text == b.text;
        }
        bool operator()(const OwnedKey& a, const OwnedKey& b) const { return (*this)(View(a), View(b)); }
        bool operator()(const OwnedKey& a, const Key& b) const { return (*this)(View(a), b); }
        bool operator()(const Key& a, const OwnedKey& b) const { return (*this)(a, View(b)); }
    };
    struct FontFace {
        std::filesystem::path path;
        bool failed = false;
        // Line height of the face per point of size, measured once.
        float lineHeightPerPoint = 0.0f;
        std::map<int, TTF_Font*> bySize;
    };

    TTF_Font* FontFor(bool bold, int pixelSize);
    bool LoadFace(FontFace& face);

    SDL_Renderer* renderer;
    FontFace faces[2]; // regular, bold
    bool fontsReady = false;
    using Texts = std::unordered_map<OwnedKey, Text, KeyHash, KeyEqual>;
    Texts texts;
    // Entries of dropped labels, kept to hold new ones: a label whose text changes every second (a
    // clock, a score counting up) then costs no allocation of ours once the cache is warm.
    std::vector<Texts::node_type> spare;
    // Kept between labels, so that rasterising one builds no string of its own.
    std::string textScratch;
    std::string shownScratch;
    uint64_t renders = 0;
};

// SDL_ttf's lifetime: counted by SDL_ttf, so that a window and offscreen renderers can share it. Retain
// is true when the library started; only then is it released.
bool RetainFontLibrary();
void ReleaseFontLibrary();

} // namespace Engine
