// Hums, sparks, the sparkler and the scene-change whoosh. The loops are built on whole cycles
// of every tone and on noise filtered round the loop, so they repeat without a seam.
#include "Recipes.h"

#include <cmath>

namespace Synth {

namespace {

// Band-passed noise that is itself periodic: the filter runs twice round the loop and the
// second lap is kept, so its state at the end matches the start.
Buffer LoopedNoise(size_t length, double cutoff, uint32_t seed)
{
    Buffer white(length);
    Noise noise(seed);
    for (float& s : white)
        s = noise.White();
    Buffer out(length);
    Svf filter;
    for (size_t lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < length; ++i)
            out[i] = filter.Step(white[i], cutoff, 1.0).band;
    }
    return out;
}

// A decaying noise crackle placed round the loop.
void AddCrackle(Buffer& out, Noise& noise, int64_t at, double seconds, float gain, double cutoff, bool wrap)
{
    Buffer burst = Silence(seconds);
    Svf filter;
    for (size_t i = 0; i < burst.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        burst[i] = static_cast<float>(filter.Step(noise.White(), cutoff).high * std::exp(-t / (seconds * 0.3)));
    }
    Mix(out, burst, at, gain, wrap);
}

} // namespace

Buffer NeonHumLoop()
{
    // 2 s holds 240 cycles of 120 Hz and two of the 1 Hz flicker.
    Buffer out = Silence(2.0);
    const Buffer hiss = LoopedNoise(out.size(), 3500.0, 7);
    const double partials[] = {1.0, 0.5, 0.35, 0.2, 0.12};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        double tone = 0.0;
        for (int p = 0; p < 5; ++p)
            tone += partials[p] * std::sin(2.0 * Pi * 120.0 * (p + 1) * t);
        const double flicker = 1.0 - 0.1 * (0.5 + 0.5 * std::sin(2.0 * Pi * 1.0 * t));
        out[i] = SoftClip(tone * 0.5, 2.5) * static_cast<float>(flicker) + 0.03f * hiss[i];
    }
    NormalizePeak(out, 0.6f);
    return out;
}

Buffer SparksInterferenceLoop()
{
    Buffer out = Silence(2.0);
    const auto length = static_cast<int64_t>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        out[i] = static_cast<float>(0.15 * SoftClip(std::sin(2.0 * Pi * 100.0 * t), 3.0));
    }
    Noise noise(41);
    for (int k = 0; k < 50; ++k) {
        const auto at = static_cast<int64_t>(noise.Uniform(0.0, static_cast<double>(length)));
        AddCrackle(out, noise, at, noise.Uniform(0.002, 0.02), static_cast<float>(noise.Uniform(0.3, 1.0)), 2500.0,
                   true);
    }
    // A few longer arcs that buzz with the mains.
    for (int k = 0; k < 4; ++k) {
        const auto at = static_cast<int64_t>(noise.Uniform(0.0, static_cast<double>(length)));
        Buffer arc = Silence(noise.Uniform(0.06, 0.15));
        for (size_t i = 0; i < arc.size(); ++i) {
            const double t = TimeOf(static_cast<int64_t>(i));
            arc[i] = noise.White() * static_cast<float>(std::abs(std::sin(2.0 * Pi * 100.0 * t)) *
                                                        std::sin(Pi * t / TimeOf(static_cast<int64_t>(arc.size()))));
        }
        Mix(out, arc, at, 0.5f, true);
    }
    NormalizePeak(out, 0.7f);
    return out;
}

Buffer HandFirework()
{
    const double length = 1.6;
    Noise noise(77);
    Svf hissFilter;
    Buffer out = Render(length, [&](double t) {
        const double swell = std::min(t / 0.05, 1.0) * std::min((length - t) / 0.4, 1.0);
        const double flutter = 0.7 + 0.3 * std::sin(2.0 * Pi * 7.0 * t + 3.0 * std::sin(2.0 * Pi * 1.3 * t));
        return hissFilter.Step(noise.White(), 5000.0, 0.8).band * swell * flutter * 0.5;
    });
    for (int k = 0; k < 110; ++k) {
        const double t = noise.Uniform(0.0, length - 0.35);
        AddCrackle(out, noise, SampleAt(t), noise.Uniform(0.001, 0.004), static_cast<float>(noise.Uniform(0.4, 1.2)),
                   1800.0, false);
    }
    RampEdges(out, 0.003);
    NormalizePeak(out, 0.85f);
    return out;
}

Buffer SceneChangeWhoosh()
{
    const double length = 1.0;
    Noise noise(5);
    Svf filter;
    Oscillator tone;
    Buffer out = Render(length, [&](double t) {
        const double cutoff = t < 0.45 ? Sweep(250.0, 3500.0, 0.45, t) : Sweep(3500.0, 400.0, 0.55, t - 0.45);
        const double swell = std::pow(std::sin(Pi * t / length), 2.0);
        const double air = filter.Step(noise.White(), cutoff, 1.5).band;
        return (air + 0.15 * tone.Sine(Sweep(200.0, 800.0, 0.8, t))) * swell;
    });
    NormalizePeak(out, 0.85f);
    return out;
}

} // namespace Synth
