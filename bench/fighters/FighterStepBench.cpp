// One fixed step of two fighters with swords, standing or swinging: our whole layer (both
// fighters' control, the physics step, contact reports, sword contact classification and the
// arena's damage dispatch) against the physics world alone replaying the same motion; and the
// step of 2 to 16 standing fighters.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/FighterRegistration.h"
#include "fighters/lab/DuelStage.h"
#include "fighters/lab/SwingingDuel.h"

#include <benchmark/benchmark.h>

#include "../AllocationCount.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

using namespace Engine;

namespace {

constexpr int kRecordedSteps = 500;

double Median(std::vector<double>& v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <class StepFn>
void Measure(benchmark::State& state, StepFn step)
{
    std::vector<double> micros;
    micros.reserve(1 << 16);
    const long long newBefore = BenchAllocations::Count();
    long steps = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        step();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        ++steps;
    }
    state.counters["median_us"] = Median(micros);
    state.counters["new/step"] = static_cast<double>(BenchAllocations::Count() - newBefore) / static_cast<double>(std::max(steps, 1L));
}

void BM_FighterStep(benchmark::State& state)
{
    RegisterFighterTypes();
    SwingingDuel duel(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) duel.Step();  // warm: contact pairs and buffers exist
    Measure(state, [&] { duel.Step(); });
}

// The same bodies and substeps: the motion of a controlled run is recorded, then replayed by
// setting every body's pose and velocities before a bare world step (no control, no scene sync,
// no contact dispatch).
void BM_PhysicsOnly(benchmark::State& state)
{
    RegisterFighterTypes();
    SwingingDuel duel(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) duel.Step();
    MotionReplay replay(duel.Bodies());
    PhysicsWorld& world = Physics::World();
    for (int i = 0; i < kRecordedSteps; ++i) {
        replay.Record(world);
        duel.Step();
    }
    size_t frame = 0;
    Measure(state, [&] {
        replay.Apply(world, frame++);
        world.Step();
    });
}

// A swinging step in its two parts: both fighters' control, and the scene's physics step with its
// contact reports (the fighters' contact handlers run inside it). Median µs and allocations of each.
void BM_FighterStepParts(benchmark::State& state)
{
    RegisterFighterTypes();
    SwingingDuel duel(true);
    for (int i = 0; i < 100; ++i) duel.Step();
    std::vector<double> controlMicros, simulateMicros;
    controlMicros.reserve(1 << 16);
    simulateMicros.reserve(1 << 16);
    long control = 0, simulate = 0, steps = 0;
    for (auto _ : state) {
        duel.MoveSwords();
        const long long before = BenchAllocations::Count();
        const auto t0 = std::chrono::steady_clock::now();
        duel.hero->ManualFixedUpdate(0.02f, duel.stage.OpponentCenter(0));
        duel.enemy->ManualFixedUpdate(0.02f, duel.stage.OpponentCenter(1));
        const auto t1 = std::chrono::steady_clock::now();
        const long long controlled = BenchAllocations::Count();
        Physics::Simulate();
        const auto t2 = std::chrono::steady_clock::now();
        simulate += BenchAllocations::Count() - controlled;
        control += controlled - before;
        controlMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        simulateMicros.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        ++steps;
        ++duel.step;
    }
    const double n = static_cast<double>(std::max(steps, 1L));
    state.counters["control_median_us"] = Median(controlMicros);
    state.counters["simulate_median_us"] = Median(simulateMicros);
    state.counters["control_new/step"] = static_cast<double>(control) / n;
    state.counters["simulate_new/step"] = static_cast<double>(simulate) / n;
}

// N standing fighters in a row, each steering against the next: the whole step and its share per
// fighter, which stays flat when the cost grows with the fighters and not with their pairs.
void BM_FightersStep(benchmark::State& state)
{
    RegisterFighterTypes();
    DuelStage stage;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) stage.Spawn(i % 2 ? "Fighters/Enemy" : "Fighters/Hero", 1.6f * static_cast<float>(i));
    stage.Start();
    for (int i = 0; i < 100; ++i) stage.Step();
    Measure(state, [&] { stage.Step(); });
    state.counters["per_fighter_us"] = state.counters["median_us"] / count;
}

}  // namespace


BENCHMARK(BM_FighterStep)->ArgName("swinging")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOnly)->ArgName("swinging")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FighterStepParts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightersStep)->ArgName("fighters")->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);
