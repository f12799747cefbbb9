#pragma once
// The few building blocks the clips are made of: oscillators, noise, filters and envelopes on
// mono float buffers at one sample rate.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Synth {

constexpr int SampleRate = 48000;
constexpr double Pi = 3.14159265358979323846;

using Buffer = std::vector<float>;

Buffer Silence(double seconds);
int64_t SampleAt(double seconds);
double TimeOf(int64_t sample);

// A clip of the given length whose samples are valueAt(t), computed in order from t = 0, so
// oscillators and filters the function holds advance one sample per call.
template <class ValueAt> Buffer Render(double seconds, ValueAt valueAt)
{
    Buffer out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(valueAt(TimeOf(static_cast<int64_t>(i))));
    return out;
}

// Seeded so every build writes the same clips.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float White(); // -1..1
    double Uniform(double low, double high);

private:
    uint32_t state;
};

// Phase accumulator for swept tones; Next takes the frequency of this sample.
class Oscillator {
public:
    double Next(double frequency); // phase in radians after the step
    double Sine(double frequency);

private:
    double phase = 0.0;
};

// Topology-preserving state-variable filter: low, band and high outputs from one step.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Step(float input, double cutoff, double resonance = 0.7);

private:
    double ic1 = 0.0, ic2 = 0.0;
};

// Exponential sweep from f0 to f1 over duration, holding f1 afterwards.
double Sweep(double f0, double f1, double duration, double t);
// Attack then exponential decay with the given time constant.
double AttackDecay(double t, double attack, double decay);
float SoftClip(double x, double drive);

// Adds source into target at offset; with wrap the part past the end comes back at the start,
// which keeps loops seamless.
void Mix(Buffer& target, const Buffer& source, int64_t offset, float gain, bool wrap = false);
void NormalizePeak(Buffer& buffer, float peak);
// Short ramps at both ends so one-shots start and stop without a click.
void RampEdges(Buffer& buffer, double seconds);

} // namespace Synth
