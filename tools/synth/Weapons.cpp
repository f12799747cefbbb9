// Zaps, laser shots and blasts: swept tones for the beam, noise for the crack, a low sweep for the boom.
#include "Recipes.h"

#include <cmath>

namespace Synth {

namespace {

// A falling sine thump, the body of every "boom".
Buffer Boom(double seconds, double f0, double f1, double decay)
{
    Oscillator osc;
    // The sweep lasts the whole clip, so a longer boom also falls more slowly. Render finishes
    // before osc goes out of scope, so capturing by reference holds.
    return Render(seconds,
                  [&](double t) { return osc.Sine(Sweep(f0, f1, seconds, t)) * AttackDecay(t, 0.004, decay); });
}

// Decaying filtered noise: the crack (high cutoff) or the rumble (low cutoff).
Buffer NoiseBurst(double seconds, double cutoff, double decay, uint32_t seed, bool high)
{
    Noise noise(seed);
    Svf filter;
    return Render(seconds, [&](double t) {
        // The filter runs on every sample and yields all its outputs at once; high only picks
        // which one is heard.
        const Svf::Out f = filter.Step(noise.White(), cutoff);
        return (high ? f.high : f.low) * AttackDecay(t, 0.001, decay);
    });
}

// Inharmonic partials that ring like struck metal.
Buffer MetalRing(double seconds, double base, double decay)
{
    const double ratios[] = {1.0, 1.59, 2.33, 3.11};
    // Partial p starts at 1/(p + 1) of the level and dies p + 1 times as fast. With decay 0.25 the
    // fourth starts at a quarter and has a time constant of 0.0625 s.
    return Render(seconds, [&](double t) {
        double sum = 0.0;
        for (int p = 0; p < 4; ++p)
            sum += std::sin(2.0 * Pi * base * ratios[p] * t) * std::exp(-t * (p + 1) / decay) / (p + 1);
        return sum;
    });
}

// Last step of every shot, after all layers are mixed: ramping first means the peak is taken from
// the final shape. Callers move their buffer in to avoid a copy.
Buffer Finish(Buffer out, float peak)
{
    RampEdges(out, 0.002);
    NormalizePeak(out, peak);
    return out;
}

} // namespace

Buffer LaserZap03()
{
    const double length = 0.35;
    Oscillator beam, wobble;
    Buffer out = Render(length, [&](double t) {
        // The wobble bends the pitch by 15% either way, 45 times a second. After 0.3 s the sweep
        // holds 180 Hz, so the pitch then swings between 153 and 207 Hz.
        const double f = Sweep(2600.0, 180.0, 0.3, t) * (1.0 + 0.15 * std::sin(wobble.Next(45.0)));
        return std::sin(beam.Next(f)) * AttackDecay(t, 0.003, 0.09);
    });
    Mix(out, Boom(length, 90.0, 40.0, 0.08), 0, 0.7f);
    Mix(out, NoiseBurst(0.02, 3000.0, 0.004, 3, true), 0, 0.4f);
    return Finish(std::move(out), 0.9f);
}

Buffer LaserZap08()
{
    const double length = 0.3;
    Oscillator beam, ring;
    Buffer out = Render(length, [&](double t) {
        // Drive 4 flattens the sine towards a square: an input of 0.5 already gives about 0.96.
        const double square = SoftClip(std::sin(beam.Next(Sweep(3500.0, 250.0, 0.22, t))), 4.0);
        // The ring factor runs from 0.2 to 1.0, so it adds sidebands 900 Hz either side without
        // silencing the beam.
        return square * (0.6 + 0.4 * std::sin(ring.Next(900.0))) * AttackDecay(t, 0.002, 0.06);
    });
    Mix(out, Boom(length, 110.0, 50.0, 0.05), 0, 0.5f);
    return Finish(std::move(out), 0.85f);
}

Buffer LaserZap04()
{
    const double length = 0.4;
    Oscillator beam;
    Buffer out = Render(length, [&](double t) {
        // Both sweeps meet at 1800 Hz, and the single oscillator carries its phase across, so the
        // turn at 0.05 s makes no click.
        const double f = t < 0.05 ? Sweep(600.0, 1800.0, 0.05, t) : Sweep(1800.0, 120.0, 0.3, t - 0.05);
        const double phase = beam.Next(f);
        // The overtones are taken from one phase, which keeps them locked to the beam as it
        // sweeps.
        const double saw = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.33 * std::sin(3 * phase);
        // A cosine starts at full level, so the stutter, which dips to 0.1, does not swallow the
        // attack.
        const double stutter = 0.55 + 0.45 * std::cos(2.0 * Pi * 30.0 * t);
        return saw * stutter * AttackDecay(t, 0.01, 0.12);
    });
    Mix(out, Boom(length, 80.0, 35.0, 0.1), 0, 0.8f);
    return Finish(std::move(out), 0.9f);
}

Buffer LaserFun04()
{
    const double length = 0.45;
    Oscillator beam, vibrato;
    Buffer out = Render(length, [&](double t) {
        // Vibrato scales the swept pitch by 0.7 to 1.3, twelve times a second.
        const double f = Sweep(1500.0, 500.0, 0.4, t) * (1.0 + 0.3 * std::sin(vibrato.Next(12.0)));
        const double phase = beam.Next(f);
        return (std::sin(phase) + 0.3 * std::sin(2 * phase)) * AttackDecay(t, 0.005, 0.15);
    });
    Mix(out, MetalRing(length, 2100.0, 0.25), 0, 0.5f);
    return Finish(std::move(out), 0.85f);
}

Buffer LaserSmall03()
{
    const double length = 0.18;
    Oscillator beam;
    Buffer out = Render(
        length, [&](double t) { return beam.Sine(Sweep(4000.0, 900.0, 0.12, t)) * AttackDecay(t, 0.002, 0.045); });
    Mix(out, MetalRing(length, 2800.0, 0.08), 0, 0.35f);
    return Finish(std::move(out), 0.8f);
}

Buffer LaserBoom01()
{
    const double length = 0.7;
    Oscillator beam;
    Buffer out =
        Render(length, [&](double t) { return beam.Sine(Sweep(1200.0, 90.0, 0.25, t)) * AttackDecay(t, 0.003, 0.07); });
    Mix(out, Boom(length, 70.0, 38.0, 0.18), 0, 1.0f);
    // Layers may add up past 1.0 here, because the float buffer does not clip and Finish scales
    // the sum.
    Mix(out, NoiseBurst(length, 400.0, 0.15, 11, false), 0, 1.2f);
    return Finish(std::move(out), 0.95f);
}

Buffer RifleLaserShot02()
{
    const double length = 0.6;
    Oscillator beam;
    Buffer out = Render(length, [&](double t) {
        const double square = SoftClip(std::sin(beam.Next(Sweep(2200.0, 150.0, 0.2, t))), 3.0);
        return square * AttackDecay(t, 0.001, 0.06);
    });
    Mix(out, NoiseBurst(0.03, 4000.0, 0.006, 21, true), 0, 0.9f);
    // The rumble enters 480 samples after the crack. It is as long as the clip, so its last 10 ms
    // fall past the end and Mix drops them.
    Mix(out, NoiseBurst(length, 250.0, 0.2, 22, false), SampleAt(0.01), 1.5f);
    return Finish(std::move(out), 0.95f);
}

} // namespace Synth
