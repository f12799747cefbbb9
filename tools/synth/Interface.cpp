// Button sounds and the ground impact: short, dry and without a tail.
#include "Recipes.h"

#include <cmath>

namespace Synth {

namespace {

// A bell-ish note: fundamental and a soft third partial, decaying.
void AddNote(Buffer& out, double at, double frequency, double seconds, float gain)
{
    Buffer note = Silence(seconds);
    for (size_t i = 0; i < note.size(); ++i) {
        const double t = TimeOf(static_cast<int64_t>(i));
        const double v = std::sin(2.0 * Pi * frequency * t) + 0.3 * std::sin(2.0 * Pi * frequency * 3.0 * t);
        // The time constant is 30% of the note, so a 0.15 s note has faded to about 4% when it is
        // cut off.
        note[i] = static_cast<float>(v * AttackDecay(t, 0.003, seconds * 0.3));
    }
    Mix(out, note, SampleAt(at), gain);
}

Buffer TwoNotes(double first, double second, float gain)
{
    // The second note ends at 0.09 + 0.2 = 0.29 s, just inside the clip, and overlaps the first by
    // 60 ms.
    Buffer out = Silence(0.3);
    AddNote(out, 0.0, first, 0.15, gain);
    AddNote(out, 0.09, second, 0.2, gain);
    RampEdges(out, 0.002);
    // Normalizing cancels the gain passed to AddNote, so it is applied again here: accept peaks at
    // 0.7, cancel at 0.56.
    NormalizePeak(out, 0.7f * gain);
    return out;
}

} // namespace

Buffer ButtonTap()
{
    Noise noise(9);
    Buffer out = Render(0.04, [&](double t) {
        // Noise is drawn for the first 96 samples only, adding a 2 ms click to the front of the
        // tone.
        const double tick = t < 0.002 ? noise.White() * 0.5 : 0.0;
        return std::sin(2.0 * Pi * 1800.0 * t) * std::exp(-t / 0.006) + tick;
    });
    RampEdges(out, 0.0005);
    NormalizePeak(out, 0.7f);
    return out;
}

Buffer ButtonAccept() { return TwoNotes(1318.5, 1760.0, 1.0f); }
Buffer ButtonCancel() { return TwoNotes(880.0, 659.3, 0.8f); }

Buffer GroundImpact()
{
    const double length = 0.5;
    Oscillator body;
    Noise noise(13);
    Svf dirt;
    Buffer out = Render(length, [&](double t) {
        const double thump = body.Sine(Sweep(80.0, 45.0, 0.2, t)) * AttackDecay(t, 0.002, 0.15);
        const double scrape = dirt.Step(noise.White(), 400.0).low * AttackDecay(t, 0.001, 0.04);
        return thump + 0.8 * scrape;
    });
    // Ramps come before normalizing so that the peak is measured on the samples that are kept.
    RampEdges(out, 0.002);
    NormalizePeak(out, 0.9f);
    return out;
}

} // namespace Synth
