#pragma once

#include "Engine/Render/FontFiles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

struct DrawList;

// Draws frames into memory with the same renderer the window uses, without a display, so that
// headless runs and tests can look at or save what a player would see.
class OffscreenRenderer {
public:
    // A picture of the screen's current size.
    OffscreenRenderer();
    OffscreenRenderer(int width, int height, FontFiles fonts = FontFiles::Default());
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // False when the drawing surface could not be made; the reason was logged.
    bool IsReady() const;

    // Replaces the picture with the list's drawing.
    void Render(const DrawList& list);
    // Brings the picture up to the list as the window does: drawn again only where the list differs
    // from the one drawn before, and not at all when it shows the same.
    void Update(const DrawList& list);
    // Where the last Render or Update changed the picture, in its pixels (rows from the top): the whole
    // picture, or only these areas (none when nothing that shows changed). A copy of the picture brought
    // up to date only there shows what the picture shows, as the page's canvas does.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<Area> ChangedAreas() const;
    // Builds this frame's draw list from the open scenes and renders it.
    void RenderScene();

    // One pixel of the picture in screen coordinates (lower-left origin), packed like Texture pixels;
    // 0 outside the picture.
    uint32_t PixelAt(int x, int y) const;
    // The whole picture, rows from the top, packed like Texture pixels.
    const std::vector<uint32_t>& Pixels() const;

    // Writes the picture as a PNG. On failure logs an error naming the path and the reason.
    bool SavePng(const std::filesystem::path& path) const;

    // What the renderer did: uploads happen when a texture is new or changed, text renders when
    // a label's text, size or boldness is new.
    struct Stats {
        uint64_t textureUploads = 0;
        uint64_t textRenders = 0;
        size_t cachedTextures = 0;
        size_t cachedTexts = 0;
        // Calls that drew triangles: one per drawn mesh.
        uint64_t geometryCalls = 0;
        // Updates drawn only where the list changed.
        uint64_t framesDrawnInPart = 0;
    };
    Stats GetStats() const;

private:
    struct State;
    int width;
    int height;
    std::unique_ptr<State> state;
};

} // namespace Engine
