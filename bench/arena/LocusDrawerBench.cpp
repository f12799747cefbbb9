// The cost of ending a stroke: two ray casts per point into a ragdoll-like opponent, the depth
// curve and the path spline, and both lines.

#include "../../tests/arena/locus/CapsuleFighters.h"

#include "arena/LocusDrawer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void EndSamplesOfAStroke(benchmark::State& state)
{
    CapsuleDuel duel;
    Engine::SceneObject* object = Engine::SceneObject::Create("LocusDrawer");
    auto* drawer = object->AddComponent<LocusDrawer>();
    drawer->heroRenderer = Engine::SceneObject::Create("HeroLine")->AddComponent<Engine::LineRenderer>();
    drawer->enemyRenderer = Engine::SceneObject::Create("EnemyLine")->AddComponent<Engine::LineRenderer>();
    drawer->ManualStart(LocusDrawer::Settings{});

    // A wavy slash from the hero's blade across the enemy's whole body.
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const Engine::Vector3 p(-0.2f + 2.0f * t, 1.9f - 1.6f * t + 0.2f * std::sin(12.0f * t), 0);
        drawer->AddSample(*duel.camera, duel.Screen(p));
    }
    for (auto _ : state) {
        drawer->EndSamples(*duel.camera, *duel.hero, *duel.enemy);
        benchmark::DoNotOptimize(drawer->HeroSpline());
    }
    state.counters["rays"] = benchmark::Counter(2.0 * (count - 1), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(EndSamplesOfAStroke)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
