#include "Game/Content/VoterSounds.h"

#include "Instruments.h"
#include "SoundJobs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <vector>

namespace Game::Content {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float RATE = static_cast<float>(Engine::AudioClip::SAMPLE_RATE);

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * RATE), 0.0f);
}

// A soft "boop": a round tone that glides up a fifth, with a quick attack and decay so it pops.
std::vector<float> Boop() {
    std::vector<float> out = Silence(0.14f);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        float pitch = 420.0f * std::pow(1.5f, std::min(t / 0.06f, 1.0f));
        phase += 2.0f * PI * pitch / RATE;
        float attack = std::min(t / 0.004f, 1.0f);
        float decay = std::exp(-t * 28.0f);
        // A touch of the octave makes it rounder than a bare sine.
        out[i] = 0.55f * attack * decay * (std::sin(phase) + 0.25f * std::sin(2.0f * phase));
    }
    return out;
}

// One bell-like note: a sine with a quieter, faster-fading partial above it.
void AddBell(std::vector<float>& out, float start, float frequency, float length, float loudness) {
    size_t from = static_cast<size_t>(start * RATE);
    size_t count = static_cast<size_t>(length * RATE);
    for (size_t i = 0; i < count && from + i < out.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        float attack = std::min(t / 0.005f, 1.0f);
        float body = std::sin(2.0f * PI * frequency * t) * std::exp(-t * 7.0f);
        float shimmer = 0.35f * std::sin(2.0f * PI * frequency * 2.76f * t) * std::exp(-t * 16.0f);
        out[from + i] += loudness * attack * (body + shimmer);
    }
}

// A bright rising chime, C6 E6 G6, with a few high glints over its tail.
std::vector<float> Chime() {
    std::vector<float> out = Silence(0.62f);
    AddBell(out, 0.00f, 1046.5f, 0.45f, 0.30f);
    AddBell(out, 0.07f, 1318.5f, 0.45f, 0.28f);
    AddBell(out, 0.14f, 1568.0f, 0.48f, 0.30f);
    uint32_t seed = 0x9E3779B9u;
    for (int k = 0; k < 6; ++k) {
        seed = seed * 1664525u + 1013904223u;
        float at = 0.18f + static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 0.3f;
        AddBell(out, at, 2793.8f + static_cast<float>(k) * 180.0f, 0.12f, 0.06f);
    }
    // Keep it clear of clipping when it overlaps another effect.
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 0.8f) {
        for (float& s : out) {
            s *= 0.8f / peak;
        }
    }
    return out;
}

// ---- Music: the porridge game's band (marimba, ukulele, bass, drums, bells) in G major ----

constexpr float MUSIC_PEAK = 0.5f;

// 112 beats a minute in half notes: G - Em - C - D, a marimba arpeggio under a bell tune. Two layers: the
// band, and the bell with its echo.
constexpr Instruments::Song TITLE_SONG{112.0f, 32};

void TitleBand(Synth::Buffer& mix) {
    using namespace Instruments;
    const Song& song = TITLE_SONG;
    struct Bar {
        float root;
        float notes[4];
    };
    const Bar bars[] = {
        {43, {55, 59, 62, 67}}, {40, {52, 55, 59, 64}}, {36, {48, 55, 60, 64}}, {38, {50, 54, 57, 62}}};
    const int arpeggio[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 8; ++bar) {
        const Bar& chord = bars[bar % 4];
        float b0 = 4.0f * static_cast<float>(bar);
        for (int i = 0; i < 8; ++i) {
            Marimba(mix, song, {b0 + 0.5f * static_cast<float>(i), 0.5f, chord.notes[arpeggio[i]] + 12.0f},
                    0.22f);
        }
        Bass(mix, song, {b0, 1.8f, chord.root + 12.0f}, 0.45f);
        Bass(mix, song, {b0 + 2.0f, 1.8f, chord.root + 19.0f}, 0.35f);
        for (int i = 0; i < 8; ++i) {
            Hat(mix, song.Seconds(b0 + 0.5f * static_cast<float>(i)), i % 2 == 1 ? 0.05f : 0.025f, 35.0f,
                1900u + static_cast<uint32_t>(bar * 8 + i));
        }
        if (bar >= 4) {
            Strum(mix, song, b0, chord.notes, 4, 0.6f, 0.12f, 2100u + static_cast<uint32_t>(bar));
        }
    }
}

void TitleBell(Synth::Buffer& bell) {
    using namespace Instruments;
    const Song& song = TITLE_SONG;
    const Note tune[] = {{0, 2, 83},  {2, 2, 86},  {4, 2, 83},  {6, 2, 79},  {8, 2, 84},  {10, 1, 83},
                         {11, 1, 81}, {12, 3, 78}, {15, 1, 81}, {16, 2, 83}, {18, 2, 79}, {20, 2, 76},
                         {22, 2, 79}, {24, 2, 76}, {26, 1, 79}, {27, 1, 81}, {28, 4, 79}};
    for (const Note& n : tune) {
        Synth::Render(
            bell, song.Seconds(n.beat), 2.2f,
            [voice = Bell(Synth::MidiToHz(n.midi), 2.5f)](float t) mutable { return 0.4f * voice(t); });
    }
    bell.Echo(song.Seconds(1.5f), 0.3f, 0.35f);
}

// 152 beats a minute, 64 beats (25 s): a bouncy tune over G - D - Em - C twice, then a second section over
// C - D - Bm - Em - C - D - G. Two layers: the band, and the lead with its echo.
constexpr Instruments::Song PLAY_SONG{152.0f, 64};

void PlayLead(Synth::Buffer& lead) {
    using namespace Instruments;
    const Song& song = PLAY_SONG;
    const Note tune[] = {
        {0, .5f, 79},     {.5f, .5f, 83},   {1, 1, 86},       {2, .5f, 83},     {2.5f, .5f, 79},
        {3, 1, 83},       {4, .5f, 81},     {4.5f, .5f, 78},  {5, 1, 81},       {6, 1, 86},
        {7, 1, 81},       {8, .5f, 79},     {8.5f, .5f, 83},  {9, 1, 88},       {10, .5f, 86},
        {10.5f, .5f, 83}, {11, 1, 79},      {12, 1, 76},      {13, .5f, 79},    {13.5f, .5f, 81},
        {14, 1, 84},      {15, 1, 83},      {16, .5f, 79},    {16.5f, .5f, 83}, {17, 1, 86},
        {18, .5f, 88},    {18.5f, .5f, 86}, {19, 1, 83},      {20, .5f, 81},    {20.5f, .5f, 83},
        {21, 1, 86},      {22, 1, 90},      {23, 1, 86},      {24, .5f, 88},    {24.5f, .5f, 86},
        {25, 1, 83},      {26, 1, 79},      {27, 1, 83},      {28, 1, 84},      {29, 1, 81},
        {30, 2, 79},      {32, 1, 84},      {33, .5f, 83},    {33.5f, .5f, 84}, {34, 1, 88},
        {35, 1, 84},      {36, 1, 86},      {37, .5f, 84},    {37.5f, .5f, 83}, {38, 2, 81},
        {40, 1, 83},      {41, .5f, 81},    {41.5f, .5f, 83}, {42, 1, 86},      {43, 1, 83},
        {44, 1, 79},      {45, 1, 83},      {46, 2, 88},      {48, 1, 84},      {49, .5f, 86},
        {49.5f, .5f, 88}, {50, 1, 91},      {51, 1, 88},      {52, 1, 86},      {53, .5f, 84},
        {53.5f, .5f, 83}, {54, 2, 81},      {56, .5f, 79},    {56.5f, .5f, 81}, {57, .5f, 83},
        {57.5f, .5f, 86}, {58, 1, 88},      {59, 1, 86},      {60, 1, 83},      {61, 1, 81},
        {62, 2, 79},
    };
    for (const Note& n : tune) {
        Marimba(lead, song, n, 0.5f);
    }
    lead.Echo(song.Seconds(0.75f), 0.25f, 0.3f);
}

void PlayBand(Synth::Buffer& mix) {
    using namespace Instruments;
    const Song& song = PLAY_SONG;
    const float G[] = {55, 59, 62, 67};
    const float D[] = {54, 57, 62, 66};
    const float EM[] = {55, 59, 64, 67};
    const float C[] = {55, 60, 64, 67};
    const float BM[] = {54, 59, 62, 66};
    auto chord = [](float beat, float beats, float root, const float* n) {
        return Chord{beat, beats, root, {n[0], n[1], n[2], n[3]}};
    };
    const Chord chords[] = {
        chord(0, 4, 43, G),  chord(4, 4, 38, D),  chord(8, 4, 40, EM),  chord(12, 4, 36, C),
        chord(16, 4, 43, G), chord(20, 4, 38, D), chord(24, 4, 36, C),  chord(28, 4, 38, D),
        chord(32, 4, 36, C), chord(36, 4, 38, D), chord(40, 4, 47, BM), chord(44, 4, 40, EM),
        chord(48, 4, 36, C), chord(52, 4, 38, D), chord(56, 4, 36, C),  chord(60, 4, 43, G),
    };
    Accompany(mix, song, chords, static_cast<int>(std::size(chords)), 3100);
    Drums(mix, song, 0, 64, 1.0f, 4000);
}

// The music's layers first, the longest jobs, then one job a clip.
struct VoterPlan {
    VoterSounds sounds;
    SoundJobs jobs;
    LayeredTune play{sounds.playMusic, "VoterPlayMusic", PLAY_SONG.Samples(), MUSIC_PEAK, PlayBand, PlayLead};
    LayeredTune title{sounds.titleMusic, "VoterTitleMusic", TITLE_SONG.Samples(),
                      MUSIC_PEAK,        TitleBand,         TitleBell};
    VoterPlan() {
        play.AddJobs(jobs);
        title.AddJobs(jobs);
        jobs.Add([this] { sounds.engaged = Engine::AudioClip::FromSamples("Engaged", Boop()); });
        jobs.Add([this] { sounds.converted = Engine::AudioClip::FromSamples("Converted", Chime()); });
    }
};

VoterPlan& Plan() {
    static VoterPlan* plan = new VoterPlan(); // never freed: helper threads may use it until the end
    return *plan;
}

} // namespace

SoundJobs& VoterSoundJobs() {
    return Plan().jobs;
}

const VoterSounds& GetVoterSounds() {
    static const VoterSounds& sounds = []() -> const VoterSounds& {
        Plan().jobs.Finish();
        return Plan().sounds;
    }();
    return sounds;
}

} // namespace Game::Content
