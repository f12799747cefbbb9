// A render-quality file from content: any bytes load without crashing and give settings inside
// the ranges the renderer can use.

#include "RenderAssetFuzz.h"

#include "engine/render/RenderQuality.h"
#include "engine/render/scene/RenderAssets.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzRenderAsset<Engine::RenderQualityAsset>(data, size, [](const Engine::RenderQualityAsset* asset) {
        if (!asset) std::abort(); // any text gives at least the defaults
        const Engine::RenderQuality& q = asset->quality;
        const bool usable = (q.msaaSamples == 1 || q.msaaSamples == 2 || q.msaaSamples == 4) &&
                            (q.shadowResolution == 0 || (q.shadowResolution >= 256 && q.shadowResolution <= 4096)) &&
                            (q.shadowCascades == 1 || q.shadowCascades == 2 || q.shadowCascades == 4) &&
                            std::isfinite(q.shadowDistance) && std::isfinite(q.renderScale) && q.renderScale >= 0.25f &&
                            q.renderScale <= 2.0f;
        if (!usable) std::abort();
    });
    return 0;
}
