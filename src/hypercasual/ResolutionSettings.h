#pragma once
// The constants the resolution tuner works with, set with the service in the scene.

#include "engine/render/scene/RenderAssets.h"

#include <memory>
#include <vector>

namespace Engine {
template <class C> class FieldBuilder;
}

namespace Morvek::HyperCasual {

struct ResolutionSettings {
    static void DescribeFields(Engine::FieldBuilder<ResolutionSettings>& f);

    // Candidates, picked by shadow-map size against the longer rendered side.
    std::vector<std::shared_ptr<Engine::RenderQualityAsset>> urpAssets;
    float defaultUrpDpi = 250.0f;
    float resolutionPremium = 0.1f;
    float shadowDistanceCasceded = 256.0f;
    float shadowDistanceNonCasceded = 64.0f;
    int minVmin = 480;
    bool shadowCascadeEnabled = false; // whether stepping up may switch cascades on
    float resolutionUpdateTimeThreshold = 8.0f;
    float fpsResoRatioUpdate = 0.5f;
    float resoScorePower = 16.0f;
    float resoScoreMsaaPower = 0.125f;
    float resoScoreCascadeFactor = 1.05f;

    float GetShadowDistance(bool cascaded) const
    {
        return cascaded ? shadowDistanceCasceded : shadowDistanceNonCasceded;
    }
};

} // namespace Morvek::HyperCasual
