#include "Game/Content/UiSounds.h"

#include "SoundJobs.h"
#include "Synth.h"

#include <cmath>

namespace Game::Content {

namespace {

using namespace Synth;

// A knock on wood: a short pitched body under a click of filtered noise.
Engine::AudioClipRef MakeClick() {
    Buffer b(0.07f, false);
    Render(b, 0.0f, 0.07f, [body = SineOsc(1250.0f), env = Decay(0.001f, 70.0f)](float) mutable {
        return body.Next() * env.Next();
    });
    NoiseSource noise(5);
    Svf band;
    band.Set(3500.0f, 1.5f);
    Decay snap(0.0005f, 160.0f);
    Render(b, 0.0f, 0.03f, [&](float) {
        band.Process(noise.Next());
        return 0.8f * snap.Next() * band.band;
    });
    b.Normalize(0.35f);
    b.FadeEdges(0.002f);
    return Engine::AudioClip::FromSamples("Click", b.Take());
}

// Peak of the play's cues: beside the games' effects, never over them.
constexpr float CUE_PEAK = 0.4f;

// A round beep: a sine with a little of its octave, a quick rise and a soft fall.
Engine::AudioClipRef MakeBeep(const char* name, float hz, float seconds, float brightness) {
    Buffer b(seconds, false);
    Render(b, 0.0f, seconds, [hz, brightness, seconds](float t) {
        return Pluck(t, 0.004f, 5.0f / seconds) * (Sine(hz * t) + brightness * Triangle(2.0f * hz * t));
    });
    b.Normalize(CUE_PEAK);
    b.FadeEdges(0.003f);
    return Engine::AudioClip::FromSamples(name, b.Take());
}

// A clock's tick: a high, very short knock with a snap of noise, lighter than the click.
Engine::AudioClipRef MakeTick() {
    Buffer b(0.06f, false);
    Render(b, 0.0f, 0.06f, [body = SineOsc(2100.0f), env = Decay(0.0005f, 110.0f)](float) mutable {
        return body.Next() * env.Next();
    });
    NoiseSource noise(11);
    Svf band;
    band.Set(6000.0f, 2.0f);
    Decay snap(0.0003f, 260.0f);
    Render(b, 0.0f, 0.02f, [&](float) {
        band.Process(noise.Next());
        return 0.9f * snap.Next() * band.band;
    });
    b.Normalize(CUE_PEAK * 0.9f);
    b.FadeEdges(0.002f);
    return Engine::AudioClip::FromSamples("ClockTick", b.Take());
}

// Time's up: three falling notes on a square-ish horn, the last held.
Engine::AudioClipRef MakeTimeUp() {
    Buffer b(1.0f, false);
    const float notes[] = {79.0f, 74.0f, 67.0f};
    const float lengths[] = {0.16f, 0.16f, 0.6f};
    float start = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float hz = MidiToHz(notes[i]);
        const float length = lengths[i];
        Svf tone;
        tone.Set(2200.0f, 0.7f);
        Render(b, start, length + 0.12f, [&tone, hz, length](float t) {
            const float env =
                (t < 0.01f ? t / 0.01f : 1.0f) * (t < length ? 1.0f : std::exp(-(t - length) * 30.0f));
            const float vibrato = 1.0f + 0.004f * Sine(5.5f * t);
            tone.Process(0.6f * Square(hz * vibrato * t) + 0.4f * Saw(hz * t));
            return env * tone.low;
        });
        start += lengths[i] + 0.02f;
    }
    b.Normalize(CUE_PEAK);
    b.FadeEdges(0.004f);
    return Engine::AudioClip::FromSamples("TimeUp", b.Take());
}

// A new best: four rising notes of a major chord, bell-like, the top one ringing on.
Engine::AudioClipRef MakeNewBest() {
    Buffer b(1.1f, false);
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int i = 0; i < 4; ++i) {
        const float hz = MidiToHz(notes[i]);
        const float start = 0.09f * static_cast<float>(i);
        const float ring = i == 3 ? 2.5f : 7.0f;
        Render(b, start, 1.1f - start, [hz, ring](float t) {
            return Pluck(t, 0.003f, ring) *
                   (Sine(hz * t) + 0.3f * Sine(2.0f * hz * t) + 0.12f * Sine(3.0f * hz * t));
        });
    }
    b.Normalize(CUE_PEAK * 1.1f);
    b.FadeEdges(0.004f);
    return Engine::AudioClip::FromSamples("NewBest", b.Take());
}

// Each clip is its own job.
struct UiPlan {
    UiSounds sounds;
    SoundJobs jobs;
    UiPlan() {
        jobs.Add([this] { sounds.click = MakeClick(); });
        jobs.Add([this] { sounds.countBeep = MakeBeep("CountBeep", 660.0f, 0.18f, 0.15f); });
        jobs.Add([this] { sounds.countGo = MakeBeep("CountGo", 1320.0f, 0.42f, 0.35f); });
        jobs.Add([this] { sounds.clockTick = MakeTick(); });
        jobs.Add([this] { sounds.timeUp = MakeTimeUp(); });
        jobs.Add([this] { sounds.newBest = MakeNewBest(); });
    }
};

UiPlan& Plan() {
    static UiPlan* plan = new UiPlan(); // never freed: helper threads may use it until the process ends
    return *plan;
}

} // namespace

SoundJobs& UiSoundJobs() {
    return Plan().jobs;
}

const UiSounds& GetUiSounds() {
    static const UiSounds& sounds = []() -> const UiSounds& {
        Plan().jobs.Finish();
        return Plan().sounds;
    }();
    return sounds;
}

} // namespace Game::Content
