#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Synth.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Game::Content {

// The jobs that synthesise one set of sounds, each writing a place of its own. Helper threads may take
// them in the background (StartSoundSynthesis); Finish runs on the calling thread every job no helper has
// taken yet and waits for those that are running, so a set asked for early is made at once, never missing.
class SoundJobs {
public:
    // All jobs are added before any runs.
    void Add(std::function<void()> job) { jobs.push_back(std::move(job)); }
    // Runs the next job nobody has taken; false once none is left.
    bool RunNext();
    // Returns when every job has run; rethrows the first error one of them raised.
    void Finish();

private:
    std::vector<std::function<void()>> jobs;
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::condition_variable finished;
    size_t done = 0;
    std::exception_ptr failure;
};

// A tune made of two layers synthesised at once into buffers of its own; the layer that is done last adds
// the second into the first, scales the sum to its peak and makes the clip.
class LayeredTune {
public:
    using Layer = std::function<void(Synth::Buffer&)>;

    LayeredTune(Engine::AudioClipRef& clip, const char* name, int samples, float peak, Layer first,
                Layer second);
    void AddJobs(SoundJobs& jobs);

private:
    void Render(size_t layer);

    Engine::AudioClipRef& clip;
    const char* name;
    int samples;
    float peak;
    Layer layers[2];
    std::unique_ptr<Synth::Buffer> buffers[2];
    std::atomic<int> left{2};
};

// The jobs of each set of sounds, made on first use and kept to the end of the process: helper threads
// may still be working on them when it exits.
SoundJobs& UiSoundJobs();
SoundJobs& PorridgeSoundJobs();
SoundJobs& VoterSoundJobs();

} // namespace Game::Content
