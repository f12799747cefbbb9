/*
 * Measures drawing a test HUD in two ways: building its batches on the CPU, and running the whole
 * pass on a real renderer. The CPU case refills one geometry object from one canvas. The GPU case
 * goes through RunPass, which opens its own hidden window and runs the same loop with or without
 * the HUD. Both reset the global scene before and after their work, so canvases from one run do
 * not appear in the next.
 */
#include "../../../tests/engine/ui/HudTestCanvas.h"
#include "engine/core/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/render/CanvasBatcher.h"
#include "engine/ui/render/UiPass.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Engine;

// Building the HUD's batches on the CPU: layout, glyph lookups, quads.
void BM_BatchHudCanvas(benchmark::State& state)
{
    SceneManager::Reset();
    Application::SetResolution(1280, 720, false);
    HudTestCanvas::Hud hud = HudTestCanvas::Build();
    // Kept outside the loop so its buffers can be reused from one iteration to the next.
    UI::CanvasGeometry geometry;
    for (auto _ : state) {
        UI::BatchCanvas(*hud.canvas, geometry);
        benchmark::DoNotOptimize(geometry.mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(geometry.mesh.vertices.size());
    state.counters["batches"] = static_cast<double>(geometry.batches.size());
    SceneManager::Reset();
}
BENCHMARK(BM_BatchHudCanvas)->Unit(benchmark::kMicrosecond);

// The whole UI pass over a 720p frame on the GPU (llvmpipe here), waited for by a frame read;
// the read alone is measured below, to be subtracted.
void RunPass(benchmark::State& state, bool withHud)
{
    SceneManager::Reset();
    Application::SetResolution(1280, 720, false);
    WindowOptions options;
    options.hidden = true;
    std::unique_ptr<Window> window = Window::Open(options);
    // A failed window leaves the renderer null as well, so the single check below covers both
    // failures. The window is declared first and is therefore destroyed after the renderer that
    // uses its GL context.
    std::unique_ptr<Renderer> renderer = window ? Renderer::Create(&Window::GetProcAddress) : nullptr;
    if (!renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    {
        if (withHud) HudTestCanvas::Build();
        // Lives in the inner block so that it is gone before the scene is reset and before the
        // renderer is destroyed.
        UI::UiPass pass(*renderer);
        // Called once before the loop, so later passes draw over the same frame and its setup is
        // not timed.
        renderer->BeginFrame(1280, 720);
        for (auto _ : state) {
            if (withHud) pass.DrawCanvases();
            benchmark::DoNotOptimize(renderer->ReadFrame().rgba.data());
        }
        state.counters["batches/frame"] =
            benchmark::Counter(static_cast<double>(pass.stats().batches), benchmark::Counter::kAvgIterations);
    }
    SceneManager::Reset();
}
void BM_UiPassHud720p(benchmark::State& state) { RunPass(state, true); }
void BM_ReadFrame720p(benchmark::State& state) { RunPass(state, false); }
BENCHMARK(BM_UiPassHud720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFrame720p)->Unit(benchmark::kMillisecond);

}  // namespace
