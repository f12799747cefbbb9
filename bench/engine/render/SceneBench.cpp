// The prefab duel scene drawn through the scene components and the render system, one runtime
// frame per iteration, with the C++ allocations per frame counted (the aim is none once warm).
#include "../../../tests/engine/render/GpuContext.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include "../../AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>


namespace {

using namespace Engine;

// Args: render scale in percent, shadows on, glow on, MSAA samples.
void BM_SceneFrame(benchmark::State& state)
{
    GpuContext::Context& gpu = GpuContext::Shared();
    if (!gpu.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    Paths::SetAssetRoot(std::filesystem::path(__FILE__).parent_path() / "../../../tests/engine/render/scene/content");
    Application::SetResolution(1280, 720, false);
    RenderQuality q;
    q.renderScale = static_cast<float>(state.range(0)) / 100.0f;
    q.shadowResolution = state.range(1) ? 2048 : 0;
    q.glow = state.range(2) != 0;
    q.msaaSamples = static_cast<int>(state.range(3));
    gpu.renderer->SetQuality(q);

    Runtime runtime;
    RenderSystem system(*gpu.renderer, runtime, gpu.window.get());
    RegisterRenderTypes();
    auto prefab = Resources::Load<Prefab>("Prefabs/DuelScene");
    if (!prefab) {
        state.SkipWithError("no scene prefab");
        return;
    }
    SceneObject* scene = Instantiate(*prefab);
    auto* sparks = scene->Find("Sparks")->GetComponent<ParticleSystem>();
    sparks->lifetime = 1e6f;  // the same sparks every frame
    sparks->Play();
    for (int i = 0; i < 3; ++i) runtime.Tick(1.0f / 60.0f);

    const long long before = BenchAllocations::Count();
    for (auto _ : state) runtime.Tick(1.0f / 60.0f);
    state.counters["allocs/frame"] = static_cast<double>(BenchAllocations::Count() - before) / static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(gpu.renderer->stats().triangles);
    DestroyImmediate(scene);
}
BENCHMARK(BM_SceneFrame)
    ->Args({100, 1, 1, 4})
    ->Args({63, 1, 1, 4})
    ->Args({100, 0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
