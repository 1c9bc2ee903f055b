#include "Engine/Core/Routine.h"

#include <array>
#include <mutex>
#include <new>

namespace Engine {

namespace {

// Frames are kept by size, in steps of STEP bytes up to CLASSES steps; larger ones are not kept.
constexpr std::size_t STEP = 64;
constexpr std::size_t CLASSES = 16;
// How many frames of one size are kept at most.
constexpr int KEPT = 8;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool KEEPS_FRAMES = false; // every frame freed, so that the sanitizer sees a use after the end
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KEEPS_FRAMES = false;
#else
constexpr bool KEEPS_FRAMES = true;
#endif
#else
constexpr bool KEEPS_FRAMES = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};

struct KeptFrames {
    std::mutex lock; // a routine may end on a worker's thread
    std::array<FreeFrame*, CLASSES> first{};
    std::array<int, CLASSES> count{};
};

KeptFrames& Kept() {
    // Never destroyed: frames may still be freed while the process ends.
    static KeptFrames* kept = new KeptFrames();
    return *kept;
}

// The class of a frame of this size, or CLASSES when it is not kept.
std::size_t ClassOf(std::size_t size) {
    const std::size_t steps = (size + STEP - 1) / STEP;
    return steps == 0 || steps > CLASSES ? CLASSES : steps - 1;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t kind = ClassOf(size);
    if (!KEEPS_FRAMES || kind == CLASSES) {
        return ::operator new(size);
    }
    KeptFrames& kept = Kept();
    {
        const std::scoped_lock guard(kept.lock);
        if (FreeFrame* frame = kept.first[kind]) {
            kept.first[kind] = frame->next;
            --kept.count[kind];
            return frame;
        }
    }
    // Made at the full size of its class, so that any frame of the class fits it later.
    return ::operator new((kind + 1) * STEP);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t kind = ClassOf(size);
    if (!frame) {
        return;
    }
    if (KEEPS_FRAMES && kind != CLASSES) {
        KeptFrames& kept = Kept();
        const std::scoped_lock guard(kept.lock);
        if (kept.count[kind] < KEPT) {
            kept.first[kind] = new (frame) FreeFrame{kept.first[kind]};
            ++kept.count[kind];
            return;
        }
    }
    ::operator delete(frame);
}

} // namespace Engine
