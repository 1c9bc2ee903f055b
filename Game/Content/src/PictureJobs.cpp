#include "PictureJobs.h"

#include "ArtScaleOverride.h"
#include "Game/Content/ArtScale.h"
#include "Game/Content/WaitingPictures.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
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

namespace {
// Pictures that wait to be drawn until they are needed, oldest first (one thread: the browser's).
std::deque<std::weak_ptr<Engine::Texture>>& WaitingPictures() {
    static std::deque<std::weak_ptr<Engine::Texture>> waiting;
    return waiting;
}
} // namespace

void PictureJobs::AddPicture(Engine::SpriteRef& into, std::string textureName, int texelWidth,
                             int texelHeight, std::function<Engine::TextureRef()> draw,
                             std::function<Engine::SpriteRef(Engine::TextureRef)> show) {
    // Drawn at the size it was made for in both ways, so that a size told wrong shows wherever it runs.
    auto checked = [name = textureName, texelWidth, texelHeight, draw = std::move(draw)] {
        Engine::TextureRef drawn = draw();
        if (drawn->Width() != texelWidth || drawn->Height() != texelHeight) {
            throw std::logic_error("the picture '" + name + "' was drawn at " +
                                   std::to_string(drawn->Width()) + " x " + std::to_string(drawn->Height()) +
                                   ", not at the " + std::to_string(texelWidth) + " x " +
                                   std::to_string(texelHeight) + " it was made for");
        }
        return drawn;
    };
    if (HAS_THREADS) {
        Add([&into, checked = std::move(checked), show = std::move(show)] { into = show(checked()); });
        return;
    }
    const float scale = ArtScale();
    auto texture = std::make_shared<Engine::Texture>(
        std::move(textureName), texelWidth, texelHeight,
        [scale, checked = std::move(checked)](uint32_t* pixels) {
            const ArtScaleOverride drawAt(scale);
            const Engine::TextureRef drawn = checked();
            std::copy_n(drawn->Pixels(),
                        static_cast<size_t>(drawn->Width()) * static_cast<size_t>(drawn->Height()), pixels);
        });
    WaitingPictures().push_back(texture);
    into = show(std::move(texture));
}

bool DrawWaitingPicture() {
    auto& waiting = WaitingPictures();
    while (!waiting.empty()) {
        const Engine::TextureRef texture = waiting.front().lock();
        waiting.pop_front();
        if (texture && !texture->IsDrawn()) {
            texture->Draw();
            return true;
        }
    }
    return false;
}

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
