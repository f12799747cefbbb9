// The duel music: four bars at 120 BPM (Am F C G), every note's tail wrapped round to the start
// so the loop joins without a seam.
#include "Recipes.h"

#include <cmath>

namespace Synth {

namespace {

constexpr double Beat = 0.5;

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Buffer Kick()
{
    Oscillator osc;
    return Render(0.3, [&](double t) { return osc.Sine(Sweep(130.0, 45.0, 0.08, t)) * AttackDecay(t, 0.001, 0.09); });
}

Buffer NoiseHit(double seconds, double cutoff, double decay, uint32_t seed)
{
    Noise noise(seed);
    Svf filter;
    return Render(
        seconds, [&](double t) { return filter.Step(noise.White(), cutoff, 0.9).band * AttackDecay(t, 0.001, decay); });
}

// A plucked, slightly buzzy tone: a few harmonics with the upper ones dying first.
Buffer Pluck(double frequency, double seconds, double decay, int harmonics)
{
    return Render(seconds, [&](double t) {
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(2.0 * Pi * frequency * h * t) * std::exp(-t * h / decay) / h;
        return v * std::min(t / 0.004, 1.0);
    });
}

} // namespace

Buffer DuelMusicLoop()
{
    Buffer out = Silence(16 * Beat);
    const int roots[4] = {45, 41, 48, 43}; // A2 F2 C3 G2
    const int chords[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
    const int arpeggio[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const Buffer kick = Kick();
    const Buffer hat = NoiseHit(0.05, 8000.0, 0.012, 3);
    const Buffer snare = NoiseHit(0.2, 1800.0, 0.05, 4);
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * Beat;
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * Beat;
            Mix(out, kick, SampleAt(at), 0.9f, true);
            Mix(out, hat, SampleAt(at + Beat / 2), 0.25f, true);
            if (beat % 2 == 1) Mix(out, snare, SampleAt(at), 0.45f, true);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = roots[bar] + (eighth % 4 == 3 ? 12 : 0);
            Mix(out, Pluck(Midi(note), 0.3, 0.12, 6), SampleAt(barStart + eighth * Beat / 2), 0.5f, true);
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const int note = chords[bar][arpeggio[sixteenth % 8]] + (sixteenth >= 8 ? 12 : 0);
            Mix(out, Pluck(Midi(note), 0.25, 0.08, 3), SampleAt(barStart + sixteenth * Beat / 4), 0.18f, true);
        }
    }
    NormalizePeak(out, 0.8f);
    return out;
}

} // namespace Synth
