/*
 * Times 500 steps of a two-fighter duel while recording its motion, then replays that motion into
 * the same world with only the physics step timed, and prints both medians and their ratio, once
 * for swinging fighters and once for standing ones.
 */
#include "Figures.h"
#include "Scenarios.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/lab/SwingingDuel.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kSteps = 500;

double Median(std::vector<double> v)
{
    // Partial ordering is enough to place the middle element. With 500 samples this is index 250,
    // the upper of the two middle values; the vector must not be empty.
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <class Fn>
double Micros(Fn fn)
{
    const auto begin = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

// Median µs per fixed step of the whole fighter layer, then of the bare world stepping the same
// recorded motion.
void MeasureDuel(bool swinging, const std::string& suffix)
{
    SwingingDuel duel(swinging);
    for (int i = 0; i < 100; ++i) duel.Step();
    PhysicsWorld& world = Physics::World();
    MotionReplay replay(duel.Bodies());
    std::vector<double> step, raw;
    for (int i = 0; i < kSteps; ++i) {
        // Stays outside the timed lambda, as Apply does below, so neither median includes the cost
        // of the replay.
        replay.Record(world);
        step.push_back(Micros([&] { duel.Step(); }));
    }
    for (int i = 0; i < kSteps; ++i) {
        replay.Apply(world, static_cast<size_t>(i));
        raw.push_back(Micros([&] { world.Step(); }));
    }
    const double stepUs = Median(step), rawUs = Median(raw);
    PrintFigure("step_us" + suffix, stepUs);
    PrintFigure("raw_step_us" + suffix, rawUs);
    PrintFigure("overhead_ratio" + suffix, stepUs / rawUs);
}

}  // namespace

void RunBench()
{
    MeasureDuel(true, "");
    MeasureDuel(false, "_standing");
}
