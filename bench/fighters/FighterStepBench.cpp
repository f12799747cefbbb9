// One fixed step of two fighters with swords, standing or swinging: our whole layer (both
// fighters' control, the physics step, contact reports, sword contact classification and the
// arena's damage dispatch) against the physics world alone replaying the same motion.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scene/Physics.h"
#include "fighters/lab/DuelStage.h"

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

// Both fighters 1.9 m apart as in the arenas; swinging, each sword point runs a 0.6 m circle in
// front of its fighter at the game's sword speed (10 m/s), so the blades meet now and then.
struct Duel {
    explicit Duel(bool swinging) : swinging(swinging)
    {
        hero = stage.Spawn("Fighters/Hero", -0.95f);
        enemy = stage.Spawn("Fighters/Enemy", 0.95f, "Swords/Katana");
        stage.Start();
        for (int i = 0; i < 50; ++i) stage.Step();
        if (!swinging) return;
        for (Player* p : {hero, enemy}) {
            const Vector3 hand = p->SwordHandPosition();
            p->OnStartPlay(hand + (p->SwordTipPosition() - hand) * 0.7f);
        }
    }
    // The sword goals of this step, as the game driver moves them.
    void MoveSwords()
    {
        if (!swinging) return;
        const float a = 10.0f / 0.6f * static_cast<float>(step) * 0.02f;
        hero->MoveSword(Vector3(-0.25f, 1.4f, 0) + Vector3(std::sin(a), std::cos(a), 0) * 0.6f);
        enemy->MoveSword(Vector3(0.25f, 1.4f, 0) + Vector3(-std::sin(a + 1.0f), std::cos(a + 1.0f), 0) * 0.6f);
    }
    void Step()
    {
        MoveSwords();
        stage.Step();
        ++step;
    }
    std::vector<BodyId> Bodies() const
    {
        std::vector<BodyId> ids;
        for (const Player* p : {hero, enemy})
            for (const Man::Body& b : p->man->Rigidbodies()) ids.push_back(b->bodyId());
        return ids;
    }

    DuelStage stage;
    Player* hero = nullptr;
    Player* enemy = nullptr;
    bool swinging;
    int step = 0;
};

struct BodyState {
    Vector3 position, velocity, angularVelocity;
    Quaternion rotation;
};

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
    Duel duel(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) duel.Step();  // warm: contact pairs and buffers exist
    Measure(state, [&] { duel.Step(); });
}

// The same bodies and substeps: the motion of a controlled run is recorded, then replayed by
// setting every body's pose and velocities before a bare world step (no control, no scene sync,
// no contact dispatch).
void BM_PhysicsOnly(benchmark::State& state)
{
    Duel duel(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) duel.Step();
    const std::vector<BodyId> bodies = duel.Bodies();
    PhysicsWorld& world = Physics::World();
    std::vector<BodyState> recorded;
    recorded.reserve(bodies.size() * kRecordedSteps);
    for (int i = 0; i < kRecordedSteps; ++i) {
        for (BodyId b : bodies)
            recorded.push_back({world.GetPosition(b), world.GetVelocity(b), world.GetAngularVelocity(b), world.GetRotation(b)});
        duel.Step();
    }
    int frame = 0;
    Measure(state, [&] {
        const BodyState* s = &recorded[static_cast<size_t>(frame) * bodies.size()];
        for (BodyId b : bodies) {
            world.SetPose(b, s->position, s->rotation);
            world.SetVelocity(b, s->velocity);
            world.SetAngularVelocity(b, s->angularVelocity);
            ++s;
        }
        world.Step();
        frame = (frame + 1) % kRecordedSteps;
    });
}

// A swinging step in its two parts: both fighters' control, and the scene's physics step with its
// contact reports (the fighters' contact handlers run inside it). Median µs and allocations of each.
void BM_FighterStepParts(benchmark::State& state)
{
    Duel duel(true);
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

}  // namespace


BENCHMARK(BM_FighterStep)->ArgName("swinging")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOnly)->ArgName("swinging")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FighterStepParts)->Unit(benchmark::kMicrosecond);
