/*
 * Draws draw lists into a surface in memory and hands the result out as pixels, changed areas or a
 * PNG. Render draws the whole list, while Update first asks the repaint check what differs and may
 * draw a part or nothing. Both only mark the pixel copy stale, and the next reader refreshes it.
 * When setup fails there is no drawer: drawing does nothing and the readers return empty results.
 */
#include "Engine/Render/OffscreenRenderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/RepaintCheck.h"

#include "SdlRenderer.h"

#include <memory>

namespace Engine {

struct OffscreenRenderer::State {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    DrawList list;
    RepaintCheck repaint;
    mutable std::vector<uint32_t> pixels;
    // Pixels are read back from the surface only when asked for, so that rendering alone stays cheap.
    mutable bool pixelsStale = true;
    // The last update showed the same picture again.
    bool unchanged = false;

    // Torn down in reverse order of creation: the drawer works through the renderer, and the
    // renderer draws into the surface, so each must go before what it uses.
    ~State() {
        drawer.reset();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }

    void ReadBack() const {
        if (!pixelsStale) {
            return;
        }
        // Cleared before the attempt, so a failed read leaves an empty picture and is not tried
        // again until something new is drawn.
        pixelsStale = false;
        if (!drawer || !drawer->ReadPixels(pixels)) {
            pixels.clear();
        }
    }
};

OffscreenRenderer::OffscreenRenderer() : OffscreenRenderer(Screen::Width(), Screen::Height()) {}

// Sizes below 1 become 1. The state exists even when setup fails, so the other methods can test
// its drawer without checking the state itself.
OffscreenRenderer::OffscreenRenderer(int w, int h, FontFiles fonts)
    : width(w > 0 ? w : 1), height(h > 0 ? h : 1), state(std::make_unique<State>()) {
    // SDL's software renderer drawing into a plain surface: no video driver, no display.
    state->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (state->surface) {
        state->renderer = SDL_CreateSoftwareRenderer(state->surface);
    }
    // Also covers a failed surface, since the renderer is then never made.
    if (!state->renderer) {
        Log::Error("Could not make an offscreen picture of " + std::to_string(width) + " x " +
                   std::to_string(height) + ": " + SDL_GetError());
        return;
    }
    state->drawer = std::make_unique<SdlRenderer>(state->renderer, width, height, std::move(fonts));
}

// Defined here because State is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::IsReady() const {
    return state->drawer != nullptr;
}

void OffscreenRenderer::Render(const DrawList& list) {
    if (!state->drawer) {
        return;
    }
    state->drawer->Draw(list);
    state->unchanged = false;
    // The next update does not know this list: it draws whole.
    state->repaint.RequestRepaint();
    // SDL may hold draw calls in a queue; flushing puts them into the surface now.
    SDL_RenderFlush(state->renderer);
    state->pixelsStale = true;
}

void OffscreenRenderer::Update(const DrawList& list) {
    if (!state->drawer) {
        return;
    }
    const RepaintCheck::Change change = state->repaint.Compare(list);
    state->unchanged = change == RepaintCheck::Change::None;
    switch (change) {
    case RepaintCheck::Change::None:
        // Returns before the pixels are marked stale, so a copy already read back stays valid.
        return;
    case RepaintCheck::Change::Some:
        state->drawer->DrawChanges(list, state->repaint.ChangedCommands());
        break;
    case RepaintCheck::Change::Whole:
        state->drawer->Draw(list);
        break;
    }
    SDL_RenderFlush(state->renderer);
    state->pixelsStale = true;
}

// Describes the latest Render or Update only. A caller that keeps its own copy must collect the
// areas after every update, or it misses those of the updates between.
std::vector<OffscreenRenderer::Area> OffscreenRenderer::ChangedAreas() const {
    if (!state->drawer || state->unchanged) {
        return {};
    }
    if (state->drawer->DrewWhole()) {
        return {{0, 0, width, height}};
    }
    std::vector<Area> areas;
    for (const SDL_Rect& r : state->drawer->ChangedAreas()) {
        areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

void OffscreenRenderer::RenderScene() {
    FrameBuilder::Build(state->list);
    Render(state->list);
}

// The reference is to a buffer kept in the state: a read after later drawing overwrites it, so
// copy it to compare two frames.
const std::vector<uint32_t>& OffscreenRenderer::Pixels() const {
    state->ReadBack();
    return state->pixels;
}

uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
    const std::vector<uint32_t>& all = Pixels();
    if (x < 0 || y < 0 || x >= width || y >= height || all.empty()) {
        return 0;
    }
    // Screen rows count from the bottom; the picture's from the top.
    return all[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& path) const {
    const std::vector<uint32_t>& all = Pixels();
    if (all.empty()) {
        Log::Error("Could not save the picture to '" + path.string() + "': nothing was rendered");
        return false;
    }
    // The qualifier is needed: inside the class, plain SavePng finds this member and not the free
    // function.
    return Engine::SavePng(all.data(), width, height, path);
}

OffscreenRenderer::Stats OffscreenRenderer::GetStats() const {
    if (!state->drawer) {
        return {};
    }
    SdlRenderer::Stats s = state->drawer->GetStats();
    return {s.textureUploads, s.textRenders,   s.cachedTextures,
            s.cachedTexts,    s.geometryCalls, s.framesDrawnInPart};
}

} // namespace Engine
