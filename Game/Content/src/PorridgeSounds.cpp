#include "Game/Content/PorridgeSounds.h"

#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game::Content {

namespace {

using namespace Synth;

// Effects peak a little higher than the music, and both low enough that a few can overlap unclipped.
constexpr float EFFECT_PEAK = 0.42f;
constexpr float MUSIC_PEAK = 0.36f;

Engine::AudioClipRef Clip(const char* name, Buffer& b) {
    return Engine::AudioClip::FromSamples(name, b.Take());
}

// Phase of a tone gliding linearly from f0 to f1 over `glide` seconds, then holding f1.
float GlidePhase(float t, float f0, float f1, float glide) {
    if (t < glide) {
        return f0 * t + (f1 - f0) * t * t / (2.0f * glide);
    }
    return f0 * glide + (f1 - f0) * glide * 0.5f + f1 * (t - glide);
}

Engine::AudioClipRef MakeValid() {
    Buffer b(0.16f, false);
    Render(b, 0.0f, 0.16f, [](float t) {
        float ph = GlidePhase(t, 880.0f, 1320.0f, 0.05f);
        return Pluck(t, 0.003f, 30.0f) * (Sine(ph) + 0.25f * Sine(2.0f * ph) * std::exp(-t * 40.0f));
    });
    b.Normalize(EFFECT_PEAK * 0.9f);
    b.FadeEdges(0.002f);
    return Clip("Valid", b);
}

Engine::AudioClipRef MakeInvalid() {
    Buffer b(0.27f, false);
    for (float start : {0.0f, 0.13f}) {
        Svf filter;
        filter.Set(900.0f, 0.8f);
        Adsr env{0.005f, 0.05f, 0.8f, 0.03f};
        Render(b, start, 0.11f, [&](float t) {
            filter.Process(Square(GlidePhase(t, 150.0f, 118.0f, 0.1f)) +
                           0.5f * Saw(GlidePhase(t, 75.0f, 59.0f, 0.1f)));
            return env.At(t, 0.07f) * filter.low;
        });
    }
    b.Normalize(EFFECT_PEAK * 0.85f);
    b.FadeEdges(0.002f);
    return Clip("Invalid", b);
}

Engine::AudioClipRef MakeRefill() {
    Buffer b(0.7f, false);
    const float notes[] = {76.0f, 81.0f, 85.0f, 88.0f, 93.0f};
    for (int i = 0; i < 5; ++i) {
        float hz = MidiToHz(notes[i]);
        Render(b, 0.055f * static_cast<float>(i), 0.4f, [hz](float t) {
            float tremolo = 1.0f + 0.3f * Sine(18.0f * t);
            return 0.5f * tremolo * Pluck(t, 0.004f, 9.0f) * (Sine(hz * t) + 0.3f * Triangle(2.0f * hz * t));
        });
    }
    // A breath of noise rising through a band-pass: the shimmer.
    NoiseSource noise(7);
    Svf band;
    Render(b, 0.0f, 0.6f, [&](float t) {
        band.Set(2000.0f + 9000.0f * t, 2.0f);
        band.Process(noise.Next());
        return 0.2f * Pluck(t, 0.2f, 9.0f) * band.band;
    });
    b.Normalize(EFFECT_PEAK * 0.9f);
    b.FadeEdges(0.003f);
    return Clip("Refill", b);
}

// A bell: a sine with a few faster-dying partials, one slightly out of tune for the shimmer.
struct Bell {
    SineOsc p1;
    SineOsc p2;
    SineOsc p3;
    SineOsc p4;
    Decay d1;
    Decay d2;
    Decay d3;
    Decay d4;
    Bell(float hz, float decay)
        : p1(hz), p2(2.0f * hz), p3(3.01f * hz), p4(4.23f * hz), d1(0.003f, decay), d2(0.002f, decay * 2.2f),
          d3(0.002f, decay * 3.5f), d4(0.001f, decay * 6.0f) {}
    float operator()(float) {
        return p1.Next() * d1.Next() + 0.45f * p2.Next() * d2.Next() + 0.2f * p3.Next() * d3.Next() +
               0.08f * p4.Next() * d4.Next();
    }
};

Engine::AudioClipRef MakeCorrectBowl() {
    Buffer b(1.1f, false);
    const float notes[] = {79.0f, 84.0f, 88.0f};
    for (int i = 0; i < 3; ++i) {
        float hz = MidiToHz(notes[i]);
        float decay = i == 2 ? 4.0f : 7.0f;
        Render(b, 0.09f * static_cast<float>(i), 1.1f - 0.09f * static_cast<float>(i), Bell(hz, decay));
    }
    b.Echo(0.11f, 0.25f, 0.25f);
    b.Normalize(EFFECT_PEAK);
    b.FadeEdges(0.01f);
    return Clip("CorrectBowl", b);
}

Engine::AudioClipRef MakeWrongBowl() {
    Buffer b(1.15f, false);
    struct Wah {
        float start;
        float length;
        float from;
        float to;
    };
    const Wah notes[] = {{0.0f, 0.38f, 311.0f, 294.0f}, {0.42f, 0.6f, 277.0f, 208.0f}};
    for (const Wah& n : notes) {
        Svf filter;
        Adsr env{0.02f, 0.1f, 0.85f, 0.06f};
        Render(b, n.start, n.length + 0.06f, [&](float t) {
            float u = std::clamp(t / n.length, 0.0f, 1.0f);
            // The filter opens and closes once a note: the "wah".
            filter.Set(300.0f + 1700.0f * std::sin(3.14159f * u), 3.0f);
            float vibrato = 0.004f * Sine(6.0f * t) * u;
            float ph = GlidePhase(t, n.from, n.to, n.length) * (1.0f + vibrato);
            filter.Process(Saw(ph));
            return env.At(t, n.length) * filter.low;
        });
    }
    b.Normalize(EFFECT_PEAK * 0.9f);
    b.FadeEdges(0.005f);
    return Clip("WrongBowl", b);
}

Engine::AudioClipRef MakeDiscard() {
    Buffer b(0.45f, false);
    Render(b, 0.0f, 0.35f, [](float t) {
        // Pitch falling from 140 to 45 Hz: the thud of the bowl landing.
        float ph = 45.0f * t + 95.0f * (1.0f - std::exp(-25.0f * t)) / 25.0f;
        return Pluck(t, 0.003f, 14.0f) * Sine(ph);
    });
    NoiseSource noise(21);
    Svf band;
    Render(b, 0.0f, 0.4f, [&](float t) {
        band.Set(1800.0f * std::exp(-t * 6.0f) + 250.0f, 1.2f);
        band.Process(noise.Next());
        return 0.9f * Pluck(t, 0.04f, 9.0f) * band.band;
    });
    b.Normalize(EFFECT_PEAK);
    b.FadeEdges(0.003f);
    return Clip("Discard", b);
}

// Quieter than every other effect: a miss is news, not a fault.
Engine::AudioClipRef MakeBowlReturn() {
    Buffer b(0.22f, false);
    NoiseSource noise(7);
    Svf band;
    Render(b, 0.0f, 0.2f, [&](float t) {
        band.Set(700.0f + 1600.0f * t / 0.2f, 1.4f);
        band.Process(noise.Next());
        return Pluck(t, 0.05f, 14.0f) * band.band;
    });
    b.Normalize(EFFECT_PEAK * 0.45f);
    b.FadeEdges(0.004f);
    return Clip("BowlReturn", b);
}

// ---- Music ----

struct Note {
    float beat;
    float beats;
    float midi;
};

struct Song {
    float bpm;
    int beats;
    float Seconds(float b) const { return b * 60.0f / bpm; }
    int Samples() const { return static_cast<int>(std::lround(Seconds(static_cast<float>(beats)) * RATE)); }
};

void Marimba(Buffer& out, const Song& song, const Note& n, float gain) {
    float hz = MidiToHz(n.midi);
    float held = song.Seconds(n.beats);
    Adsr body{0.01f, 0.1f, 0.5f, 0.08f};
    Decay tone(0.002f, 7.0f);
    Decay click(0.001f, 22.0f);
    SineOsc fundamental(hz);
    SineOsc overtone(4.0f * hz);
    Render(out, song.Seconds(n.beat), std::min(held + 0.45f, 0.9f), [=](float t) mutable {
        return gain * (fundamental.Next() * (tone.Next() + 0.25f * body.At(t, held)) +
                       0.3f * click.Next() * overtone.Next());
    });
}

void Bass(Buffer& out, const Song& song, const Note& n, float gain) {
    float hz = MidiToHz(n.midi);
    float held = song.Seconds(n.beats);
    Adsr env{0.005f, 0.12f, 0.6f, 0.06f};
    SineOsc h1(hz);
    SineOsc h2(2.0f * hz);
    SineOsc h3(3.0f * hz);
    Render(out, song.Seconds(n.beat), env.Length(held), [=](float t) mutable {
        return gain * env.At(t, held) * (h1.Next() + 0.15f * h2.Next() + 0.08f * h3.Next());
    });
}

void Strum(Buffer& out, const Song& song, float beat, const float* chord, int notes, float seconds,
           float gain, uint32_t seed) {
    for (int i = 0; i < notes; ++i) {
        // Strings sound one after another as the hand sweeps across them.
        PluckedString(out, song.Seconds(beat) + 0.011f * static_cast<float>(i), MidiToHz(chord[i]), seconds,
                      gain, 0.45f, seed + static_cast<uint32_t>(i) * 31u);
    }
}

void Kick(Buffer& out, float start, float gain) {
    Decay env(0.002f, 9.0f);
    Decay sweep(0.0f, 30.0f);
    Render(out, start, 0.3f, [=](float t) mutable {
        // Pitch falls from 138 to 48 Hz: the integral of 48 + 90 e^(-30 t).
        float ph = 48.0f * t + 90.0f * (1.0f - sweep.Next()) / 30.0f;
        return gain * env.Next() * Sine(ph);
    });
}

void Snare(Buffer& out, float start, float gain, uint32_t seed) {
    NoiseSource noise(seed);
    Svf band;
    band.Set(1800.0f, 1.2f);
    Decay rattle(0.001f, 22.0f);
    Decay body(0.001f, 30.0f);
    Render(out, start, 0.22f, [&](float t) {
        band.Process(noise.Next());
        return gain * (rattle.Next() * band.band + 0.3f * body.Next() * Sine(190.0f * t));
    });
}

void Hat(Buffer& out, float start, float gain, float decay, uint32_t seed) {
    NoiseSource noise(seed);
    Svf filter;
    filter.Set(7000.0f, 1.0f);
    Decay env(0.004f, decay);
    Render(out, start, 0.08f, [&](float) {
        filter.Process(noise.Next());
        return gain * env.Next() * filter.high;
    });
}

Engine::AudioClipRef MakeMainGameMusic() {
    // 144 beats a minute, eight bars of C - G - Am - F - C - G - F G - C.
    const Song song{144.0f, 32};
    Buffer mix(song.Samples(), true);
    Buffer lead(song.Samples(), true);

    const Note melody[] = {
        {0, .5f, 76},     {.5f, .5f, 79},   {1, 1, 84},       {2, .5f, 79},     {2.5f, .5f, 76},
        {3, 1, 79},       {4, .5f, 74},     {4.5f, .5f, 79},  {5, 1, 83},       {6, .5f, 81},
        {6.5f, .5f, 79},  {7, 1, 74},       {8, .5f, 72},     {8.5f, .5f, 76},  {9, 1, 81},
        {10, .5f, 79},    {10.5f, .5f, 76}, {11, 1, 81},      {12, .5f, 77},    {12.5f, .5f, 81},
        {13, 1, 84},      {14, 1, 81},      {15, 1, 79},      {16, .5f, 76},    {16.5f, .5f, 79},
        {17, .5f, 84},    {17.5f, .5f, 86}, {18, 1, 88},      {19, 1, 84},      {20, .5f, 86},
        {20.5f, .5f, 83}, {21, 1, 79},      {22, .5f, 81},    {22.5f, .5f, 83}, {23, 1, 86},
        {24, .5f, 84},    {24.5f, .5f, 81}, {25, 1, 77},      {26, .5f, 79},    {26.5f, .5f, 83},
        {27, 1, 86},      {28, 1.5f, 84},   {29.5f, .5f, 79}, {30, .5f, 76},    {30.5f, .5f, 74},
        {31, 1, 72},
    };
    for (const Note& n : melody) {
        Marimba(lead, song, n, 0.5f);
    }
    lead.Echo(song.Seconds(0.75f), 0.28f, 0.3f);

    struct Chord {
        float beat;
        float beats;
        float root;
        float notes[4];
    };
    const float C[] = {60, 64, 67, 72};
    const float G[] = {59, 62, 67, 71};
    const float AM[] = {57, 64, 69, 72};
    const float F[] = {57, 60, 65, 69};
    const Chord chords[] = {
        {0, 4, 48, {C[0], C[1], C[2], C[3]}},     {4, 4, 43, {G[0], G[1], G[2], G[3]}},
        {8, 4, 45, {AM[0], AM[1], AM[2], AM[3]}}, {12, 4, 41, {F[0], F[1], F[2], F[3]}},
        {16, 4, 48, {C[0], C[1], C[2], C[3]}},    {20, 4, 43, {G[0], G[1], G[2], G[3]}},
        {24, 2, 41, {F[0], F[1], F[2], F[3]}},    {26, 2, 43, {G[0], G[1], G[2], G[3]}},
        {28, 4, 48, {C[0], C[1], C[2], C[3]}},
    };
    uint32_t seed = 100;
    for (const Chord& ch : chords) {
        // Bass: root, fifth, root, octave, fifth within each two beats.
        for (float b = 0; b < ch.beats; b += 2.0f) {
            Bass(mix, song, {ch.beat + b, 0.9f, ch.root}, 0.55f);
            Bass(mix, song, {ch.beat + b + 1.0f, 0.4f, ch.root + 12.0f}, 0.35f);
            Bass(mix, song, {ch.beat + b + 1.5f, 0.4f, ch.root + 7.0f}, 0.4f);
        }
        // Ukulele: a full strum on the beat, short chops on the off-beats.
        for (float b = 0; b < ch.beats; b += 1.0f) {
            Strum(mix, song, ch.beat + b, ch.notes, 4, 0.35f, b == 0.0f ? 0.22f : 0.12f, seed++);
            Strum(mix, song, ch.beat + b + 0.5f, ch.notes + 1, 3, 0.18f, 0.16f, seed++);
        }
    }
    for (int beat = 0; beat < song.beats; ++beat) {
        float t = song.Seconds(static_cast<float>(beat));
        if (beat % 2 == 0) {
            Kick(mix, t, 0.7f);
        } else {
            Snare(mix, t, 0.3f, 300u + static_cast<uint32_t>(beat));
        }
        if (beat % 8 == 6) {
            Kick(mix, song.Seconds(static_cast<float>(beat) + 0.75f), 0.45f);
        }
        Hat(mix, t, 0.05f, 80.0f, 500u + static_cast<uint32_t>(beat));
        Hat(mix, song.Seconds(static_cast<float>(beat) + 0.5f), 0.1f, 50.0f,
            600u + static_cast<uint32_t>(beat));
    }
    for (int i = 0; i < mix.Size(); ++i) {
        mix[i] += lead[i];
    }
    mix.Normalize(MUSIC_PEAK);
    return Clip("MainGameMusic", mix);
}

Engine::AudioClipRef MakeIntroOrEndMusic() {
    // 120 beats a minute but moving in half notes: F - Dm - Bb - C, bell melody over a marimba arpeggio.
    const Song song{120.0f, 16};
    Buffer mix(song.Samples(), true);
    struct Bar {
        float root;
        float notes[4];
    };
    const Bar bars[] = {
        {41, {53, 57, 60, 65}}, {38, {50, 57, 62, 65}}, {34, {46, 53, 58, 62}}, {36, {48, 55, 60, 64}}};
    const int arpeggio[] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        float b0 = 4.0f * static_cast<float>(bar);
        for (int i = 0; i < 8; ++i) {
            Marimba(mix, song,
                    {b0 + 0.5f * static_cast<float>(i), 0.5f, bars[bar].notes[arpeggio[i]] + 12.0f}, 0.22f);
        }
        Bass(mix, song, {b0, 1.8f, bars[bar].root + 12.0f}, 0.45f);
        Bass(mix, song, {b0 + 2.0f, 1.8f, bars[bar].root + 19.0f}, 0.35f);
        // A soft pad: slow-rising triangles, a little detuned.
        for (int k = 0; k < 3; ++k) {
            float hz = MidiToHz(bars[bar].notes[k + 1]);
            Adsr pad{0.4f, 0.5f, 0.8f, 0.4f};
            float held = song.Seconds(4.0f) - 0.1f;
            SineOsc a(hz);
            SineOsc b(hz * 1.004f);
            SineOsc third(hz * 3.0f);
            Render(mix, song.Seconds(b0), pad.Length(held), [=](float t) mutable {
                return 0.06f * pad.At(t, held) * (a.Next() + b.Next() + 0.15f * third.Next());
            });
        }
        for (int i = 0; i < 8; ++i) {
            Hat(mix, song.Seconds(b0 + 0.5f * static_cast<float>(i)), i % 2 == 1 ? 0.05f : 0.025f, 35.0f,
                900u + static_cast<uint32_t>(bar * 8 + i));
        }
    }
    Buffer bell(song.Samples(), true);
    const Note melody[] = {{0, 2, 81},  {2, 2, 84},  {4, 2, 81},  {6, 2, 77}, {8, 2, 74},
                           {10, 1, 77}, {11, 1, 79}, {12, 3, 76}, {15, 1, 72}};
    for (const Note& n : melody) {
        float hz = MidiToHz(n.midi);
        Render(bell, song.Seconds(n.beat), 2.2f,
               [voice = Bell(hz, 2.5f)](float t) mutable { return 0.4f * voice(t); });
    }
    bell.Echo(song.Seconds(1.5f), 0.3f, 0.35f);
    for (int i = 0; i < mix.Size(); ++i) {
        mix[i] += bell[i];
    }
    mix.Normalize(MUSIC_PEAK);
    return Clip("IntroOrEndMusic", mix);
}

PorridgeSounds Build() {
    PorridgeSounds sounds;
    sounds.valid = MakeValid();
    sounds.invalid = MakeInvalid();
    sounds.refill = MakeRefill();
    sounds.correctBowl = MakeCorrectBowl();
    sounds.wrongBowl = MakeWrongBowl();
    sounds.discard = MakeDiscard();
    sounds.bowlReturn = MakeBowlReturn();
    sounds.mainGameMusic = MakeMainGameMusic();
    sounds.introOrEndMusic = MakeIntroOrEndMusic();
    return sounds;
}

} // namespace

const PorridgeSounds& GetPorridgeSounds() {
    static const PorridgeSounds sounds = Build();
    return sounds;
}

} // namespace Game::Content
