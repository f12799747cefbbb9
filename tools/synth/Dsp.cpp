/*
 * Converts seconds to samples, produces noise, phases and filtered signals one sample at a time,
 * and mixes and levels whole buffers. Noise, Oscillator and Svf remember where they were, so a
 * voice needs its own object, stepped once per sample in time order. The envelope and sweep
 * functions depend on their arguments alone. Mix, NormalizePeak and RampEdges change the buffer
 * they are given, so their order matters to the result.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace Synth {

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(SampleAt(seconds)), 0.0f); }
int64_t SampleAt(double seconds) { return static_cast<int64_t>(std::llround(seconds * SampleRate)); }
double TimeOf(int64_t sample) { return static_cast<double>(sample) / SampleRate; }

float Noise::White()
{
    // Xorshift step: a zero state would stay zero forever, which is why the constructor replaces
    // seed 0 with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

double Noise::Uniform(double low, double high) { return low + (high - low) * (White() * 0.5 + 0.5); }

double Oscillator::Next(double frequency)
{
    phase += 2.0 * Pi * frequency / SampleRate;
    // One subtraction is enough while frequency stays below SampleRate. Wrapping by a full turn
    // leaves the sine of the phase, and of whole multiples of it, unchanged.
    if (phase > 2.0 * Pi) phase -= 2.0 * Pi;
    return phase;
}

double Oscillator::Sine(double frequency) { return std::sin(Next(frequency)); }

Svf::Out Svf::Step(float input, double cutoff, double resonance)
{
    // The cap at 21600 Hz keeps tan away from its pole at half the sample rate.
    const double g = std::tan(Pi * std::min(cutoff, SampleRate * 0.45) / SampleRate);
    const double k = 1.0 / std::max(resonance, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + g * a1 * v3;
    const double v2 = ic2 + g * v1;
    // Both integrator states move on only after v1 and v2 have been worked out from the old ones.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - k * v1 - v2)};
}

double Sweep(double f0, double f1, double duration, double t)
{
    const double u = std::clamp(t / duration, 0.0, 1.0);
    // Equal times give equal pitch ratios, so 4000 to 900 Hz passes about 1897 Hz halfway. Both
    // ends must be above zero.
    return f0 * std::pow(f1 / f0, u);
}

double AttackDecay(double t, double attack, double decay)
{
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Dividing by tanh(drive) makes an input of 1 come out as exactly 1, whatever the drive.
float SoftClip(double x, double drive) { return static_cast<float>(std::tanh(x * drive) / std::tanh(drive)); }

void Mix(Buffer& target, const Buffer& source, int64_t offset, float gain, bool wrap)
{
    const auto size = static_cast<int64_t>(target.size());
    for (size_t i = 0; i < source.size(); ++i) {
        int64_t at = offset + static_cast<int64_t>(i);
        // C++ remainders keep the sign, hence the second step: with size 10, at -3 becomes 7.
        if (wrap) at = ((at % size) + size) % size;
        if (at >= 0 && at < size) target[static_cast<size_t>(at)] += gain * source[i];
    }
}

void NormalizePeak(Buffer& buffer, float peak)
{
    float largest = 0.0f;
    for (float s : buffer)
        largest = std::max(largest, std::abs(s));
    // A silent buffer stays as it is, since there is no peak to divide by.
    if (largest <= 0.0f) return;
    for (float& s : buffer)
        s *= peak / largest;
}

void RampEdges(Buffer& buffer, double seconds)
{
    // Capping at half the buffer keeps the two ramps from overlapping in very short clips.
    const auto n = std::min<size_t>(static_cast<size_t>(SampleAt(seconds)), buffer.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

} // namespace Synth
