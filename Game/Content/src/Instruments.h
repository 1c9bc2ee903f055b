#pragma once

// The instruments of the games' music, shared by both games' tunes: marimba, bass, ukulele strums,
// a small drum kit and a bell, mixed into a Synth::Buffer by beat.

#include "Synth.h"

#include <cstdint>

namespace Game::Content::Instruments {

using namespace Synth;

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

// A chord of the accompaniment: from `beat` for `beats` beats, a bass root and four strummed notes.
struct Chord {
    float beat;
    float beats;
    float root;
    float notes[4];
};

void Marimba(Buffer& out, const Song& song, const Note& n, float gain);
void Bass(Buffer& out, const Song& song, const Note& n, float gain);
void Strum(Buffer& out, const Song& song, float beat, const float* chord, int notes, float seconds,
           float gain, uint32_t seed);
void Kick(Buffer& out, float start, float gain);
void Snare(Buffer& out, float start, float gain, uint32_t seed);
void Hat(Buffer& out, float start, float gain, float decay, uint32_t seed);

// Bass walking root, octave and fifth, and a ukulele strumming on the beat with off-beat chops.
void Accompany(Buffer& out, const Song& song, const Chord* chords, int count, uint32_t seed);
// Kick on the even beats, snare on the odd ones, hats on every half beat, over [fromBeat, toBeat).
void Drums(Buffer& out, const Song& song, int fromBeat, int toBeat, float gain, uint32_t seed);

} // namespace Game::Content::Instruments
