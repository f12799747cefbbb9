/*
 * Times whole rendered frames of a duel scene at several quality settings, and separately the CPU
 * cost of rebuilding a trail mesh. The full and the empty frame share DrawFrames and differ only
 * in the item list passed to the camera, so their difference is the cost of drawing the items. The
 * renderer and window come from a shared context that outlives a single run, which is why each run
 * sets its own quality first.
 */
#include "../../../tests/engine/render/DuelTestScene.h"
#include "../../../tests/engine/render/GpuContext.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Engine;

namespace {

// One frame of the duel scene: render scale in percent, shadows, glow, MSAA samples, output height
// (720 or 1080, 16:9). The empty frame (no items) is the rasteriser's own floor at that size.
void DrawFrames(benchmark::State& state, bool withItems)
{
    GpuContext::Context& gpu = GpuContext::Shared();
    if (!gpu.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    RenderQuality q;
    q.msaaSamples = 4;
    q.shadowResolution = 2048;
    // The argument is a whole percentage, so 63 becomes a scale of 0.63.
    q.renderScale = static_cast<float>(state.range(0)) / 100.0f;
    q.shadowResolution = state.range(1) ? 2048 : 0;
    q.glow = state.range(2) != 0;
    q.msaaSamples = static_cast<int>(state.range(3));
    gpu.renderer->SetQuality(q);
    const int h = static_cast<int>(state.range(4));
    // Multiplying before dividing keeps the integer width exact: 720 gives 1280 and 1080 gives
    // 1920.
    const int w = h * 16 / 9;
    DuelTestScene::Scene scene;
    const std::vector<DrawItem> none;
    for (auto _ : state) {
        // Rebuilt for the empty frame too, so this CPU work is in both timings and cancels out
        // when they are compared.
        scene.Rebuild(scene.cameraPosition);
        gpu.renderer->BeginFrame(w, h);
        gpu.renderer->RenderCamera(scene.View(w, h), withItems ? scene.items : none, scene.lighting);
        gpu.renderer->Present(gpu.window->PixelWidth(), gpu.window->PixelHeight());
        gpu.window->Present();
    }
    // Read after the loop, so it describes the renderer's latest statistics and not a sum made
    // here.
    state.counters["triangles"] = static_cast<double>(gpu.renderer->stats().triangles);
}
void BM_DuelFrame(benchmark::State& state) { DrawFrames(state, true); }
void BM_EmptyFrame(benchmark::State& state) { DrawFrames(state, false); }
BENCHMARK(BM_DuelFrame)
    ->Args({100, 1, 1, 4, 720})
    ->Args({63, 1, 1, 4, 720})
    ->Args({100, 0, 1, 4, 720})
    ->Args({100, 1, 0, 4, 720})
    ->Args({100, 1, 1, 1, 720})
    ->Args({100, 0, 0, 1, 720})
    ->Args({100, 1, 1, 4, 1080})
    ->Args({63, 1, 1, 4, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Args({100, 1, 1, 4, 720})->Args({100, 1, 1, 4, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

// Rebuilding a 32-segment sword trail, as the game does every frame.
void BM_TrailRebuild(benchmark::State& state)
{
    Mesh trail("Trail");
    std::vector<Vector3> tips, roots;
    for (int i = 0; i < 32; ++i) {
        // 32 points 0.05 rad apart run from 0 to 1.55 rad, about a quarter circle around (0, 1),
        // with tips at radius 1 and roots at 0.3.
        float a = static_cast<float>(i) * 0.05f;
        tips.push_back({std::cos(a), 1.0f + std::sin(a), 0.0f});
        roots.push_back({0.3f * std::cos(a), 1.0f + 0.3f * std::sin(a), 0.0f});
    }
    for (auto _ : state) {
        // Nudges one tip so the input differs on each rebuild.
        tips[0].x += 1e-4f;
        RibbonMesh::BuildTrail(trail, tips, roots, Color::white(), Color::clear());
        benchmark::DoNotOptimize(trail.vertices().data());
    }
}
BENCHMARK(BM_TrailRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
