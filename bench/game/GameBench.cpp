// The game's costs on its real content: ending a stroke on an arena's fighters, one whole frame
// of the duel drawn at 1280x720, and how many bot rounds a headless minute holds.

#include "../../tests/engine/render/GpuContext.h"
#include "MainSceneRun.h"

#include "arena/Level.h"
#include "arena/LocusDrawer.h"
#include "camera/blur/ScreenPasses.h"
#include "engine/core/Application.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/ui/render/UiPass.h"
#include "fighters/Player.h"
#include "game/autoplay/Autoplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

// A 300-point wavy slash across the enemy of the first arena: two ray casts per point.
void BM_EndSamplesOnArenaFighters(benchmark::State& state)
{
    MainSceneRun run;
    if (!run.UntilDrawing()) {
        state.SkipWithError("the main scene did not reach drawing");
        return;
    }
    Level& level = *run.main->CurrentLevel();
    Player& hero = *level.Players()[0];
    Player& enemy = *level.Players()[1];
    Engine::Camera& camera = *Engine::Camera::main();
    LocusDrawer& drawer = *run.main->locusDrawer;
    const Engine::Vector3 c = enemy.CenterPosition();
    const int count = 300;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / (count - 1);
        const Engine::Vector3 p(c.x - 0.8f + 1.6f * t, c.y + 1.0f - 1.6f * t + 0.2f * std::sin(12.0f * t), 0.0f);
        const Engine::Vector3 s = camera.WorldToScreenPoint(p);
        drawer.AddSample(camera, {s.x, s.y});
    }
    for (auto _ : state) {
        drawer.EndSamples(camera, hero, enemy);
        benchmark::DoNotOptimize(drawer.HeroSpline());
    }
    state.counters["rays"] = benchmark::Counter(2.0 * count, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EndSamplesOnArenaFighters)->Unit(benchmark::kMicrosecond);

// One frame of the duel under way (fixed steps, update, render with the HUD, present) at 1280x720.
void BM_DuelFrame1280x720(benchmark::State& state)
{
    GpuContext::Context& gpu = GpuContext::Shared();
    if (!gpu.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    Engine::Application::SetResolution(1280, 720, false);
    MainSceneRun run;
    if (!run.main) {
        state.SkipWithError("no main scene");
        return;
    }
    Engine::RenderSystem system(*gpu.renderer, run.runtime, gpu.window.get());
    Engine::UI::UiPass ui(*gpu.renderer);
    Morvek::AddScreenPasses(system, ui);
    // The bot keeps rounds coming, so the frames are the duel's, not an idle screen's.
    DuelBot bot(*run.main, DuelBot::Strategy::Aim);
    bot.FeedEachFrame(run.runtime);
    for (int i = 0; i < 60; ++i) run.runtime.Tick(1.0f / 60.0f);
    for (auto _ : state) run.runtime.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_DuelFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// One iteration is one bot round, headless and unrendered, from the level the last one left.
void BM_HeadlessRoundsPerMinute(benchmark::State& state)
{
    MainSceneRun run;
    if (!run.main) {
        state.SkipWithError("no main scene");
        return;
    }
    AutoplayOptions options;
    options.rounds = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::vector<RoundRecord> rounds = Autoplay::Run(run.runtime, options);
        if (rounds.size() != 1) {
            state.SkipWithError("a round did not end");
            return;
        }
    }
    // A plain figure, not a per-second rate: the counter is read as rounds a minute.
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    state.counters["rounds_per_min"] = 60.0 * static_cast<double>(state.iterations()) / wall.count();
}
BENCHMARK(BM_HeadlessRoundsPerMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
