#include "SdlTextCache.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Engine {

namespace {
constexpr uint64_t TEXT_KEEP_FRAMES = 120;
// Room for the labels of a busy screen, and as many dropped entries kept for reuse.
constexpr size_t TEXTS_RESERVED = 256;
constexpr size_t SPARE_KEPT = 64;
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
    texts.reserve(TEXTS_RESERVED);
    spare.reserve(SPARE_KEPT);
    // Entries ready from the start: a busy screen's first labels (a score popping, a clock) take them
    // before any label has gone unused long enough to be dropped.
    for (size_t i = 0; i < SPARE_KEPT; ++i) {
        auto made = texts.emplace(OwnedKey{std::string(), -1 - static_cast<int>(i), false, 0}, Text{}).first;
        spare.push_back(texts.extract(made));
    }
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
    for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastUsedFrame <= TEXT_KEEP_FRAMES) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        auto dropped = it++;
        if (spare.size() < SPARE_KEPT) {
            spare.push_back(texts.extract(dropped));
        } else {
            texts.erase(dropped);
        }
    }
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

namespace {

// The code point of the well-formed UTF-8 character at text[at], and its length; length 0 when there
// is none there.
uint32_t DecodeAt(const std::string& text, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(text[i])); };
    const uint32_t lead = byte(at);
    length = lead < 0x80             ? 1
             : (lead & 0xE0) == 0xC0 ? 2
             : (lead & 0xF0) == 0xE0 ? 3
             : (lead & 0xF8) == 0xF0 ? 4
                                     : 0;
    if (length == 0 || at + length > text.size()) {
        length = 0;
        return 0;
    }
    uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            length = 0;
            return 0;
        }
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    return cp;
}

} // namespace

// Characters the font has no glyph for would each draw as an empty box: a run of them draws as one
// replacement character instead (or "?" where the font lacks that too).
void SdlTextCache::WithReplacements(TTF_Font* font, const std::string& text, std::string& shown) {
    shown.clear();
    bool allProvided = true;
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const uint32_t cp = DecodeAt(text, at, length);
        if (length == 0) {
            ++at;
            continue;
        }
        if (cp >= 0x20 && cp != 0x7F && !TTF_GlyphIsProvided32(font, cp)) {
            allProvided = false;
            break;
        }
        at += length;
    }
    if (allProvided) {
        shown.assign(text);
        return;
    }
    const std::string replacement = TTF_GlyphIsProvided32(font, 0xFFFD) ? "\xEF\xBF\xBD" : "?";
    bool inMissingRun = false;
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const uint32_t cp = DecodeAt(text, at, length);
        if (length == 0) {
            ++at;
            continue;
        }
        const bool missing = cp >= 0x20 && cp != 0x7F && !TTF_GlyphIsProvided32(font, cp);
        if (missing && !inMissingRun) {
            shown += replacement;
        } else if (!missing) {
            shown.append(text, at, length);
        }
        inMissingRun = missing;
        at += length;
    }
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
    textScratch.assign(key.text);
    WithReplacements(font, textScratch, shownScratch);
    const std::string& shown = shownScratch;
    // White, tinted when drawn: the same pixels as rasterising in the label's colour.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (shown.find('\n') != std::string::npos) {
        static constexpr int ALIGN[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                        TTF_WRAPPED_ALIGN_RIGHT};
        TTF_SetFontWrappedAlign(font, ALIGN[std::min<int>(key.alignment, 2)]);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, shown.c_str(), white);
    }
    if (!surface) {
        Log::Error("Could not draw the text '" + textScratch + "': " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    Text entry{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Could not upload the text '" + textScratch + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++renders;
    if (spare.empty()) {
        return &texts.emplace(OwnedKey{textScratch, key.pixelSize, key.bold, key.alignment}, entry)
                    .first->second;
    }
    Texts::node_type node = std::move(spare.back());
    spare.pop_back();
    // Into the dropped entry's own string, which has room for a label of the same length.
    node.key().text.assign(textScratch);
    node.key().pixelSize = key.pixelSize;
    node.key().bold = key.bold;
    node.key().alignment = key.alignment;
    node.mapped() = entry;
    return &texts.insert(std::move(node)).position->second;
}

} // namespace Engine
