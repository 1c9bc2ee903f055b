#include "PictureJobs.h"

#include "ArtScaleOverride.h"
#include "Game/Content/ArtScale.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace Game::Content {

namespace {
// Enough to draw a game's pictures in about the time of its largest one, few enough to leave room for
// the rest of the machine.
constexpr unsigned MAX_THREADS = 8;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif
} // namespace

void PictureJobs::Run() {
    const float scale = ArtScale();
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto work = [&] {
        const ArtScaleOverride drawAt(scale);
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> helpers;
    if (HAS_THREADS) {
        const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        const size_t wanted = std::min<size_t>({jobs.size(), hardware, MAX_THREADS});
        for (size_t k = 1; k < wanted; ++k) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones there are draw the rest
            }
        }
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    jobs.clear();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Game::Content
