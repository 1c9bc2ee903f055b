#include "Game/Content/PorridgeSounds.h"

#include "Instruments.h"
#include "SoundJobs.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game::Content {

namespace {

using namespace Synth;
using namespace Instruments;

// Music peaks near the effects (its drums are its peaks: it is quieter on average), and both low enough
// that a few can overlap before the mixer's limiter has to turn them down.
constexpr float EFFECT_PEAK = 0.42f;
constexpr float MUSIC_PEAK = 0.5f;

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

// A customer's disappointed sigh: breath through a falling vowel, a noise band gliding down with a faint
// hum under it, soft in and long out.
Engine::AudioClipRef MakeSigh() {
    Buffer b(0.75f, false);
    NoiseSource noise(37);
    Svf vowel;
    Render(b, 0.0f, 0.7f, [&](float t) {
        const float u = t / 0.7f;
        vowel.Set(1300.0f - 700.0f * u, 2.2f);
        vowel.Process(noise.Next());
        const float envelope = std::min(1.0f, t / 0.12f) * std::pow(1.0f - u, 1.6f);
        const float hum = 0.25f * Sine(GlidePhase(t, 230.0f, 170.0f, 0.7f));
        return envelope * (vowel.band + hum * std::min(1.0f, t / 0.2f));
    });
    b.Normalize(EFFECT_PEAK);
    b.FadeEdges(0.01f);
    return Clip("Sigh", b);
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

// A soft rising tap: the bowl leaves the counter.
Engine::AudioClipRef MakeBowlLift() {
    Buffer b(0.12f, false);
    Render(b, 0.0f, 0.11f, [](float t) {
        float ph = GlidePhase(t, 420.0f, 640.0f, 0.06f);
        return Pluck(t, 0.004f, 10.0f) * (Sine(ph) + 0.2f * Sine(2.0f * ph));
    });
    b.Normalize(EFFECT_PEAK * 0.9f);
    b.FadeEdges(0.003f);
    return Clip("BowlLift", b);
}

// A soft swish, short and without a tone: a miss is news, not a fault.
Engine::AudioClipRef MakeBowlReturn() {
    Buffer b(0.22f, false);
    NoiseSource noise(7);
    Svf band;
    Render(b, 0.0f, 0.2f, [&](float t) {
        band.Set(700.0f + 1600.0f * t / 0.2f, 1.4f);
        band.Process(noise.Next());
        return Pluck(t, 0.03f, 7.0f) * band.band;
    });
    b.Normalize(EFFECT_PEAK * 0.9f);
    b.FadeEdges(0.004f);
    return Clip("BowlReturn", b);
}

// The main tune's lead: the marimba's melody through the tune, the bridge and the tune again, with an echo.
void MainGameLead(Buffer& lead, const Song& song) {
    const Note tune[] = {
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
    const Note bridge[] = {
        {0, 1, 72},    {1, .5f, 76},     {1.5f, .5f, 77},  {2, 1, 76},       {3, 1, 72},       {4, 1, 77},
        {5, .5f, 76},  {5.5f, .5f, 74},  {6, 2, 72},       {8, .5f, 79},     {8.5f, .5f, 76},  {9, 1, 72},
        {10, .5f, 74}, {10.5f, .5f, 76}, {11, 1, 79},      {12, 1.5f, 79},   {13.5f, .5f, 81}, {14, 1, 83},
        {15, 1, 79},   {16, 1, 81},      {17, .5f, 84},    {17.5f, .5f, 83}, {18, 1, 81},      {19, 1, 76},
        {20, 1, 77},   {21, .5f, 81},    {21.5f, .5f, 79}, {22, 1, 77},      {23, 1, 72},      {24, 1, 74},
        {25, .5f, 77}, {25.5f, .5f, 81}, {26, 1, 79},      {27, 1, 77},      {28, 1, 79},      {29, 1, 74},
        {30, 1, 71},   {31, 1, 74},
    };
    for (float section : {0.0f, 64.0f}) {
        for (const Note& n : tune) {
            Marimba(lead, song, {section + n.beat, n.beats, n.midi}, 0.5f);
        }
    }
    for (const Note& n : bridge) {
        Marimba(lead, song, {32.0f + n.beat, n.beats, n.midi}, 0.5f);
    }
    lead.Echo(song.Seconds(0.75f), 0.28f, 0.3f);
}

// The bell's answers in the last section: a chord tone on the third beat of every bar.
void MainGameBell(Buffer& mix, const Song& song) {
    const float answers[] = {88, 86, 84, 84, 88, 86, 84, 84};
    for (int bar = 0; bar < 8; ++bar) {
        float hz = MidiToHz(answers[bar]);
        Render(mix, song.Seconds(64.0f + 4.0f * static_cast<float>(bar) + 2.5f), 1.2f,
               [voice = Bell(hz, 4.0f)](float t) mutable { return 0.22f * voice(t); });
    }
}

void MainGameChords(Buffer& mix, const Song& song) {
    const float C[] = {60, 64, 67, 72};
    const float G[] = {59, 62, 67, 71};
    const float AM[] = {57, 64, 69, 72};
    const float F[] = {57, 60, 65, 69};
    const float DM[] = {57, 62, 65, 69};
    auto chord = [](float beat, float beats, float root, const float* n) {
        return Chord{beat, beats, root, {n[0], n[1], n[2], n[3]}};
    };
    std::vector<Chord> chords;
    for (float section : {0.0f, 64.0f}) {
        for (const Chord& c : {chord(0, 4, 48, C), chord(4, 4, 43, G), chord(8, 4, 45, AM),
                               chord(12, 4, 41, F), chord(16, 4, 48, C), chord(20, 4, 43, G),
                               chord(24, 2, 41, F), chord(26, 2, 43, G), chord(28, 4, 48, C)}) {
            chords.push_back(
                {section + c.beat, c.beats, c.root, {c.notes[0], c.notes[1], c.notes[2], c.notes[3]}});
        }
    }
    for (const Chord& c :
         {chord(32, 4, 45, AM), chord(36, 4, 41, F), chord(40, 4, 48, C), chord(44, 4, 43, G),
          chord(48, 4, 45, AM), chord(52, 4, 41, F), chord(56, 4, 38, DM), chord(60, 4, 43, G)}) {
        chords.push_back(c);
    }
    Accompany(mix, song, chords.data(), static_cast<int>(chords.size()), 100);
}

void MainGameDrums(Buffer& mix, const Song& song) {
    Drums(mix, song, 0, 32, 1.0f, 0);
    // The bridge's first half keeps only the hats and a soft snare; the kit comes back half way.
    for (int beat = 32; beat < 48; ++beat) {
        float t = song.Seconds(static_cast<float>(beat));
        if (beat % 2 == 1) {
            Snare(mix, t, 0.15f, 700u + static_cast<uint32_t>(beat));
        }
        Hat(mix, song.Seconds(static_cast<float>(beat) + 0.5f), 0.1f, 50.0f,
            800u + static_cast<uint32_t>(beat));
    }
    Drums(mix, song, 48, 96, 1.0f, 0);
}

// 144 beats a minute, 40 seconds heard three times a round: the tune (C - G - Am - F - C - G - F G - C), a
// bridge in the minor (Am - F - C - G - Am - F - Dm - G) that starts without the kick, and the tune again
// with a bell answering it. Two layers: the band, and the lead with its echo.
constexpr Song MAIN_GAME_SONG{144.0f, 96};

void MainGameBand(Buffer& mix) {
    MainGameBell(mix, MAIN_GAME_SONG);
    MainGameChords(mix, MAIN_GAME_SONG);
    MainGameDrums(mix, MAIN_GAME_SONG);
}

// 120 beats a minute but moving in half notes: F - Dm - Bb - C, bell melody over a marimba arpeggio. Two
// layers: the band, and the bell with its echo.
constexpr Song INTRO_OR_END_SONG{120.0f, 16};

void IntroOrEndBand(Buffer& mix) {
    const Song& song = INTRO_OR_END_SONG;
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
}

void IntroOrEndBell(Buffer& bell) {
    const Song& song = INTRO_OR_END_SONG;
    const Note melody[] = {{0, 2, 81},  {2, 2, 84},  {4, 2, 81},  {6, 2, 77}, {8, 2, 74},
                           {10, 1, 77}, {11, 1, 79}, {12, 3, 76}, {15, 1, 72}};
    for (const Note& n : melody) {
        float hz = MidiToHz(n.midi);
        Render(bell, song.Seconds(n.beat), 2.2f,
               [voice = Bell(hz, 2.5f)](float t) mutable { return 0.4f * voice(t); });
    }
    bell.Echo(song.Seconds(1.5f), 0.3f, 0.35f);
}

// The music's layers first, the longest jobs, then one job a clip.
struct PorridgePlan {
    PorridgeSounds sounds;
    SoundJobs jobs;
    LayeredTune mainGame{
        sounds.mainGameMusic, "MainGameMusic", MAIN_GAME_SONG.Samples(),
        MUSIC_PEAK,           MainGameBand,    [](Buffer& lead) { MainGameLead(lead, MAIN_GAME_SONG); }};
    LayeredTune introOrEnd{sounds.introOrEndMusic, "IntroOrEndMusic", INTRO_OR_END_SONG.Samples(), MUSIC_PEAK,
                           IntroOrEndBand,         IntroOrEndBell};
    PorridgePlan() {
        mainGame.AddJobs(jobs);
        introOrEnd.AddJobs(jobs);
        jobs.Add([this] { sounds.valid = MakeValid(); });
        jobs.Add([this] { sounds.invalid = MakeInvalid(); });
        jobs.Add([this] { sounds.refill = MakeRefill(); });
        jobs.Add([this] { sounds.correctBowl = MakeCorrectBowl(); });
        jobs.Add([this] { sounds.wrongBowl = MakeWrongBowl(); });
        jobs.Add([this] { sounds.discard = MakeDiscard(); });
        jobs.Add([this] { sounds.sigh = MakeSigh(); });
        jobs.Add([this] { sounds.bowlLift = MakeBowlLift(); });
        jobs.Add([this] { sounds.bowlReturn = MakeBowlReturn(); });
    }
};

PorridgePlan& Plan() {
    static PorridgePlan* plan = new PorridgePlan(); // never freed: helper threads may use it until the end
    return *plan;
}

} // namespace

SoundJobs& PorridgeSoundJobs() {
    return Plan().jobs;
}

const PorridgeSounds& GetPorridgeSounds() {
    static const PorridgeSounds& sounds = []() -> const PorridgeSounds& {
        Plan().jobs.Finish();
        return Plan().sounds;
    }();
    return sounds;
}

} // namespace Game::Content
