/*
 * Creates canvases under a memory budget shared by all threads, and reads their pixels back as
 * colours or textures. Construction reserves the buffer's bytes first, waiting if need be, and
 * then allocates. Destruction runs the other way, because budget is declared before pixels.
 * Drawing leaves premultiplied floats, which PixelAt and ToTexture divide by alpha on the way out.
 */
#include "Canvas.h"

#include "Game/Content/ArtScale.h"

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace Game::Content {

namespace {

// About two full-screen canvases at the layout's size (16 bytes a pixel).
constexpr size_t CANVAS_BUDGET = 20u << 20;
#if !defined(__EMSCRIPTEN__)
// Buffers from this size on are mapped; smaller ones come from the heap (the browser has no mapping).
constexpr size_t MAPPED_FROM = 256u << 10;
#endif

std::mutex budgetLock;
std::condition_variable budgetFreed;
size_t bytesInUse = 0;
// Counted per running thread, so a canvas has to be destroyed on the thread that made it.
thread_local int canvasesHere = 0;

} // namespace

Canvas::Budget::Budget(size_t newBytes) : bytes(newBytes) {
    std::unique_lock lock(budgetLock);
    if (canvasesHere == 0) {
        // The zero test lets a canvas larger than the budget through once it is alone; without it
        // that wait would never end.
        budgetFreed.wait(lock, [this] { return bytesInUse == 0 || bytesInUse + bytes <= CANVAS_BUDGET; });
    }
    bytesInUse += bytes;
    ++canvasesHere;
}

Canvas::Budget::~Budget() {
    {
        const std::lock_guard lock(budgetLock);
        bytesInUse -= bytes;
        --canvasesHere;
    }
    // Waiters may need different sizes, so all of them wake and test again.
    budgetFreed.notify_all();
}

template <class T> T* Canvas::PixelAllocator<T>::allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
#if !defined(__EMSCRIPTEN__)
    if (bytes >= MAPPED_FROM) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(p);
    }
#endif
    return static_cast<T*>(::operator new(bytes));
}

// n must be the count given to allocate, since the size alone tells a mapped buffer from a heap
// one.
template <class T> void Canvas::PixelAllocator<T>::deallocate(T* p, size_t n) noexcept {
#if !defined(__EMSCRIPTEN__)
    if (const size_t bytes = n * sizeof(T); bytes >= MAPPED_FROM) {
        munmap(p, bytes);
        return;
    }
#else
    static_cast<void>(n);
#endif
    ::operator delete(p);
}

// The header only declares allocate and deallocate, so other source files link against this
// instantiation.
template struct Canvas::PixelAllocator<float>;

Canvas::Canvas(int w, int h) : Canvas(w, h, ArtScale()) {}

Canvas::Canvas(int w, int h, float s)
    : width(std::max(w, 1)), height(std::max(h, 1)), scale(ScaleFor(s)), pixelWidth(TexelsFor(width, scale)),
      pixelHeight(TexelsFor(height, scale)),
      budget(static_cast<size_t>(pixelWidth) * pixelHeight * 4 * sizeof(float)),
      pixels(static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0.0f) {}

// Coordinates outside the picture read the nearest edge pixel. At scale 2, x = 3 gives 3.5 * 2,
// column 7.
Color Canvas::PixelAt(int x, int y) const {
    // The texture pixel under the layout pixel's centre.
    const int px = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f) * scale), 0, pixelWidth - 1);
    const int py = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f) * scale), 0, pixelHeight - 1);
    const float* p = &pixels[(static_cast<size_t>(py) * pixelWidth + px) * 4];
    if (p[3] <= 1e-6f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Engine::TextureRef Canvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<Engine::Texture>(std::move(name), pixelWidth, pixelHeight);
    uint32_t* out = texture->Pixels();
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0, n = static_cast<size_t>(pixelWidth) * pixelHeight; i < n; ++i) {
        const float* p = &pixels[i * 4];
        float a = p[3];
        // Textures hold straight alpha; the canvas keeps it premultiplied while drawing.
        float k = a > 1e-6f ? 1.0f / a : 0.0f;
        // Red goes in the lowest byte, alpha in the highest. A premultiplied red of 0.25 at alpha
        // 0.5 becomes 0.5 and is stored as 128.
        out[i] = byte(p[0] * k) | (byte(p[1] * k) << 8) | (byte(p[2] * k) << 16) | (byte(a) << 24);
    }
    texture->Touch();
    return texture;
}

} // namespace Game::Content
