/*
 * Hands out queued sound jobs through an atomic counter, so several threads can drain one set
 * without running a job twice, and records completions and the first error under a mutex. A
 * layered tune puts two jobs into such a set, and an atomic countdown picks whichever ends later
 * to mix both and set the clip.
 */
#include "SoundJobs.h"

namespace Game::Content {

bool SoundJobs::RunNext() {
    const size_t i = next++;
    if (i >= jobs.size()) {
        return false;
    }
    std::exception_ptr error;
    try {
        jobs[i]();
    } catch (...) {
        error = std::current_exception();
    }
    const std::lock_guard guard(lock);
    if (error && !failure) {
        failure = error;
    }
    // Counted under the lock, and for a job that threw as well, so the wait in Finish neither
    // misses the last wake-up nor hangs.
    if (++done == jobs.size()) {
        finished.notify_all();
    }
    return true;
}

void SoundJobs::Finish() {
    while (RunNext()) {
    }
    std::unique_lock guard(lock);
    finished.wait(guard, [this] { return done == jobs.size(); });
    if (failure) {
        std::rethrow_exception(failure);
    }
}

LayeredTune::LayeredTune(Engine::AudioClipRef& target, const char* tuneName, int tuneSamples, float tunePeak,
                         Layer first, Layer second)
    : clip(target), name(tuneName), samples(tuneSamples),
      peak(tunePeak), layers{std::move(first), std::move(second)} {}

void LayeredTune::AddJobs(SoundJobs& jobs) {
    jobs.Add([this] { Render(0); });
    jobs.Add([this] { Render(1); });
}

void LayeredTune::Render(size_t layer) {
    // The first layer's samples become the clip's; the second is added into them and dropped.
    buffers[layer] = std::make_unique<Synth::Buffer>(
        samples, true, layer == 0 ? Synth::Buffer::Storage::Heap : Synth::Buffer::Storage::Mapped);
    layers[layer](*buffers[layer]);
    // The other layer's buffer is read only by the job that finishes last, after both have written.
    if (left.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    Synth::Buffer& mix = *buffers[0];
    Synth::Buffer& other = *buffers[1];
    for (int i = 0; i < mix.Size(); ++i) {
        mix[i] += other[i];
    }
    buffers[1].reset();
    mix.Normalize(peak);
    clip = Engine::AudioClip::FromSamples(name, mix.Take());
    buffers[0].reset();
}

} // namespace Game::Content
