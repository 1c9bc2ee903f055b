#include "SdlTextCache.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Engine {

namespace {
constexpr uint64_t TEXT_KEEP_FRAMES = 120;
// Face size the line height per point is measured at.
constexpr int MEASURE_POINTS = 64;
constexpr int MAX_POINTS = 512;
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

SdlTextCache::SdlTextCache(SDL_Renderer* target, FontFiles fonts) : renderer(target) {
    faces[0].path = std::move(fonts.regular);
    faces[1].path = std::move(fonts.bold);
    fontsReady = RetainFontLibrary();
    // Say at once which font file is missing, not when the first label shows.
    for (FontFace& face : faces) {
        LoadFace(face);
    }
}

SdlTextCache::~SdlTextCache() {
    Forget();
    for (FontFace& face : faces) {
        for (auto& [size, font] : face.bySize) {
            TTF_CloseFont(font);
        }
    }
    if (fontsReady) {
        ReleaseFontLibrary();
    }
}

void SdlTextCache::Forget() {
    for (auto& [key, entry] : texts) {
        SDL_DestroyTexture(entry.texture);
    }
    texts.clear();
}

void SdlTextCache::DropUnused(uint64_t frame) {
    std::erase_if(texts, [frame](const auto& item) {
        if (frame - item.second.lastUsedFrame <= TEXT_KEEP_FRAMES) {
            return false;
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

bool SdlTextCache::LoadFace(FontFace& face) {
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

TTF_Font* SdlTextCache::FontFor(bool bold, int pixelSize) {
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

const SdlTextCache::Text* SdlTextCache::For(const Key& key, uint64_t frame) {
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    TTF_Font* font = FontFor(key.bold, key.pixelSize);
    if (!font) {
        return nullptr;
    }
    OwnedKey owned{std::string(key.text), key.pixelSize, key.bold, key.alignment};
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
    Text entry{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Could not upload the text '" + owned.text + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++renders;
    return &texts.emplace(std::move(owned), entry).first->second;
}

} // namespace Engine
