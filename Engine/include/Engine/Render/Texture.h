#pragma once

#include "Engine/Math/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// An image in memory: RGBA, 8 bits a channel, rows from the top. Platforms upload it on first use
// and again whenever its version moves on.
class Texture {
public:
    // Fills the width x height pixels of a texture drawn when first needed.
    using DrawPixels = std::function<void(uint32_t* pixels)>;

    Texture(std::string name, int width, int height);
    // A texture of this size whose pixels are drawn only when something first reads or writes them
    // (Pixels, GetPixel, SetPixel, Fill): `draw` fills them then, once, on the thread that needs them. A
    // picture that is never shown costs nothing. Not for textures read by several threads at once.
    Texture(std::string name, int width, int height, DrawPixels draw);

    // False while the pixels wait to be drawn.
    bool IsDrawn() const { return !pendingDraw; }
    // Draws the pixels now if they wait to be.
    void Draw() const {
        if (pendingDraw) {
            DrawNow();
        }
    }

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Packed as 0xAABBGGRR, i.e. bytes R, G, B, A in memory on little-endian machines.
    uint32_t* Pixels() {
        Draw();
        return pixels.data();
    }
    const uint32_t* Pixels() const {
        Draw();
        return pixels.data();
    }
    uint32_t GetPixel(int x, int y) const { return Pixels()[static_cast<size_t>(y) * width + x]; }
    void SetPixel(int x, int y, uint32_t rgba) { Pixels()[static_cast<size_t>(y) * width + x] = rgba; }
    void Fill(uint32_t rgba);

    // Marks the pixels as changed.
    void Touch() { ++version; }
    uint64_t Version() const { return version; }
    // Unique among all textures made in this process, so caches never mistake a new texture made at
    // a freed one's address for the old one.
    uint64_t Serial() const { return serial; }

    static uint32_t Pack(const Color& c);
    static Color Unpack(uint32_t rgba);

private:
    void DrawNow() const;

    std::string name;
    int width;
    int height;
    // Made when the pixels are drawn, for a texture drawn when first needed.
    mutable std::vector<uint32_t> pixels;
    mutable DrawPixels pendingDraw;
    uint64_t version = 1;
    uint64_t serial;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace Engine
