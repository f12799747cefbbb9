// Zaps, laser shots and blasts: swept tones for the beam, noise for the crack, a low sweep for the boom.
#include "Recipes.h"

#include <cmath>

namespace Synth {

namespace {

// A falling sine thump, the body of every "boom".
Buffer Boom(double seconds, double f0, double f1, double decay)
{
    Buffer out = Silence(seconds);
    Oscillator osc;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        out[i] = static_cast<float>(osc.Sine(Sweep(f0, f1, seconds, t)) * AttackDecay(t, 0.004, decay));
    }
    return out;
}

// Decaying filtered noise: the crack (high cutoff) or the rumble (low cutoff).
Buffer NoiseBurst(double seconds, double cutoff, double decay, uint32_t seed, bool high)
{
    Buffer out = Silence(seconds);
    Noise noise(seed);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        const Svf::Out f = filter.Step(noise.White(), cutoff);
        out[i] = static_cast<float>((high ? f.high : f.low) * AttackDecay(t, 0.001, decay));
    }
    return out;
}

// Inharmonic partials that ring like struck metal.
Buffer MetalRing(double seconds, double base, double decay)
{
    const double ratios[] = {1.0, 1.59, 2.33, 3.11};
    Buffer out = Silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        double sum = 0.0;
        for (int p = 0; p < 4; ++p)
            sum += std::sin(2.0 * Pi * base * ratios[p] * t) * std::exp(-t * (p + 1) / decay) / (p + 1);
        out[i] = static_cast<float>(sum);
    }
    return out;
}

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
    Buffer out = Silence(length);
    Oscillator beam, wobble;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        const double f = Sweep(2600.0, 180.0, 0.3, t) * (1.0 + 0.15 * std::sin(wobble.Next(45.0)));
        out[i] = static_cast<float>(std::sin(beam.Next(f)) * AttackDecay(t, 0.003, 0.09));
    }
    Mix(out, Boom(length, 90.0, 40.0, 0.08), 0, 0.7f);
    Mix(out, NoiseBurst(0.02, 3000.0, 0.004, 3, true), 0, 0.4f);
    return Finish(std::move(out), 0.9f);
}

Buffer LaserZap08()
{
    const double length = 0.3;
    Buffer out = Silence(length);
    Oscillator beam, ring;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        const double square = SoftClip(std::sin(beam.Next(Sweep(3500.0, 250.0, 0.22, t))), 4.0);
        out[i] = static_cast<float>(square * (0.6 + 0.4 * std::sin(ring.Next(900.0))) * AttackDecay(t, 0.002, 0.06));
    }
    Mix(out, Boom(length, 110.0, 50.0, 0.05), 0, 0.5f);
    return Finish(std::move(out), 0.85f);
}

Buffer LaserZap04()
{
    const double length = 0.4;
    Buffer out = Silence(length);
    Oscillator beam;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        const double f = t < 0.05 ? Sweep(600.0, 1800.0, 0.05, t) : Sweep(1800.0, 120.0, 0.3, t - 0.05);
        const double phase = beam.Next(f);
        const double saw = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.33 * std::sin(3 * phase);
        const double stutter = 0.55 + 0.45 * std::cos(2.0 * Pi * 30.0 * t);
        out[i] = static_cast<float>(saw * stutter * AttackDecay(t, 0.01, 0.12));
    }
    Mix(out, Boom(length, 80.0, 35.0, 0.1), 0, 0.8f);
    return Finish(std::move(out), 0.9f);
}

Buffer LaserFun04()
{
    const double length = 0.45;
    Buffer out = Silence(length);
    Oscillator beam, vibrato;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        const double f = Sweep(1500.0, 500.0, 0.4, t) * (1.0 + 0.3 * std::sin(vibrato.Next(12.0)));
        const double phase = beam.Next(f);
        out[i] = static_cast<float>((std::sin(phase) + 0.3 * std::sin(2 * phase)) * AttackDecay(t, 0.005, 0.15));
    }
    Mix(out, MetalRing(length, 2100.0, 0.25), 0, 0.5f);
    return Finish(std::move(out), 0.85f);
}

Buffer LaserSmall03()
{
    const double length = 0.18;
    Buffer out = Silence(length);
    Oscillator beam;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        out[i] = static_cast<float>(beam.Sine(Sweep(4000.0, 900.0, 0.12, t)) * AttackDecay(t, 0.002, 0.045));
    }
    Mix(out, MetalRing(length, 2800.0, 0.08), 0, 0.35f);
    return Finish(std::move(out), 0.8f);
}

Buffer LaserBoom01()
{
    const double length = 0.7;
    Buffer out = Silence(length);
    Oscillator beam;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        out[i] = static_cast<float>(beam.Sine(Sweep(1200.0, 90.0, 0.25, t)) * AttackDecay(t, 0.003, 0.07));
    }
    Mix(out, Boom(length, 70.0, 38.0, 0.18), 0, 1.0f);
    Mix(out, NoiseBurst(length, 400.0, 0.15, 11, false), 0, 1.2f);
    return Finish(std::move(out), 0.95f);
}

Buffer RifleLaserShot02()
{
    const double length = 0.6;
    Buffer out = Silence(length);
    Oscillator beam;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        const double square = SoftClip(std::sin(beam.Next(Sweep(2200.0, 150.0, 0.2, t))), 3.0);
        out[i] = static_cast<float>(square * AttackDecay(t, 0.001, 0.06));
    }
    Mix(out, NoiseBurst(0.03, 4000.0, 0.006, 21, true), 0, 0.9f);
    Mix(out, NoiseBurst(length, 250.0, 0.2, 22, false), SampleAt(0.01), 1.5f);
    return Finish(std::move(out), 0.95f);
}

} // namespace Synth
