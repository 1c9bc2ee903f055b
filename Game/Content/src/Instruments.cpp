/*
 * Synthesizes the instruments of a song and arranges them into an accompaniment and a drum track.
 * A voice sets up its oscillators, envelopes or noise, then hands Render a start, a length and a
 * function giving the sample at time t. Next and Process advance their state, so they must run
 * once for each sample. Accompany and Drums only decide which voice plays when, converting beats
 * to seconds through the song.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace Game::Content::Instruments {

void Marimba(Buffer& out, const Song& song, const Note& n, float gain) {
    float hz = MidiToHz(n.midi);
    float held = song.Seconds(n.beats);
    Adsr body{0.01f, 0.1f, 0.5f, 0.08f};
    Decay tone(0.002f, 7.0f);
    Decay click(0.001f, 22.0f);
    SineOsc fundamental(hz);
    SineOsc overtone(4.0f * hz);
    // The tail adds 0.45 s to the held time, up to 0.9 s in all: a note held for 0.3 s lasts 0.75
    // s. The lambda owns copies of the oscillators, hence mutable.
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
    // The length comes from the envelope, so that the release after the held time is not cut off.
    Render(out, song.Seconds(n.beat), env.Length(held), [=](float t) mutable {
        return gain * env.At(t, held) * (h1.Next() + 0.15f * h2.Next() + 0.08f * h3.Next());
    });
}

// chord must hold at least notes entries. With four strings the last starts 0.033 s after the
// first, and each gets its own seed.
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
        // ph counts cycles, not radians: at 0.3 s it is about 14.4 + 3.0 = 17.4.
        return gain * env.Next() * Sine(ph);
    });
}

void Snare(Buffer& out, float start, float gain, uint32_t seed) {
    NoiseSource noise(seed);
    Svf band;
    band.Set(1800.0f, 1.2f);
    Decay rattle(0.001f, 22.0f);
    Decay body(0.001f, 30.0f);
    // The lambda uses the filter and envelopes by reference, so they must outlive the Render call.
    Render(out, start, 0.22f, [&](float t) {
        band.Process(noise.Next());
        return gain * (rattle.Next() * band.band + 0.3f * body.Next() * Sine(190.0f * t));
    });
}

// A larger decay gives a shorter, tighter hat.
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

void Accompany(Buffer& out, const Song& song, const Chord* chords, int count, uint32_t seed) {
    for (int c = 0; c < count; ++c) {
        const Chord& ch = chords[c];
        // Bass: root, fifth, root, octave, fifth within each two beats.
        for (float b = 0; b < ch.beats; b += 2.0f) {
            // Root on the first beat, its octave (12 semitones) on the second, the fifth (7) half
            // a beat later.
            Bass(out, song, {ch.beat + b, 0.9f, ch.root}, 0.55f);
            Bass(out, song, {ch.beat + b + 1.0f, 0.4f, ch.root + 12.0f}, 0.35f);
            Bass(out, song, {ch.beat + b + 1.5f, 0.4f, ch.root + 7.0f}, 0.4f);
        }
        // Ukulele: a full strum on the beat, short chops on the off-beats.
        for (float b = 0; b < ch.beats; b += 1.0f) {
            Strum(out, song, ch.beat + b, ch.notes, 4, 0.35f, b == 0.0f ? 0.22f : 0.12f, seed++);
            // Skips the chord's first note and plays the other three; seed++ gives each strum
            // different noise.
            Strum(out, song, ch.beat + b + 0.5f, ch.notes + 1, 3, 0.18f, 0.16f, seed++);
        }
    }
}

// Covers fromBeat up to but not including toBeat. The pattern follows the absolute beat number, so
// adjoining ranges continue it without a break.
void Drums(Buffer& out, const Song& song, int fromBeat, int toBeat, float gain, uint32_t seed) {
    for (int beat = fromBeat; beat < toBeat; ++beat) {
        float t = song.Seconds(static_cast<float>(beat));
        uint32_t b = seed + static_cast<uint32_t>(beat);
        if (beat % 2 == 0) {
            Kick(out, t, 0.7f * gain);
        } else {
            Snare(out, t, 0.3f * gain, 300u + b);
        }
        // An extra, softer kick once every eight beats, at 6.75, leads into the snare on beat 7.
        if (beat % 8 == 6) {
            Kick(out, song.Seconds(static_cast<float>(beat) + 0.75f), 0.45f * gain);
        }
        Hat(out, t, 0.05f * gain, 80.0f, 500u + b);
        Hat(out, song.Seconds(static_cast<float>(beat) + 0.5f), 0.1f * gain, 50.0f, 600u + b);
    }
}

} // namespace Game::Content::Instruments
