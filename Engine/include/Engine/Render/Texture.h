#pragma once

#include "Engine/Math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// An image in memory: RGBA, 8 bits a channel, rows from the top. Platforms upload it on first use
// and again whenever its version moves on.
class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }

    // Packed as 0xAABBGGRR, i.e. bytes R, G, B, A in memory on little-endian machines.
    uint32_t* Pixels() { return pixels.data(); }
    const uint32_t* Pixels() const { return pixels.data(); }
    uint32_t GetPixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void SetPixel(int x, int y, uint32_t rgba) { pixels[static_cast<size_t>(y) * width + x] = rgba; }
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
    std::string name;
    int width;
    int height;
    std::vector<uint32_t> pixels;
    uint64_t version = 1;
    uint64_t serial;
};

using TextureRef = std::shared_ptr<Texture>;

} // namespace Engine
