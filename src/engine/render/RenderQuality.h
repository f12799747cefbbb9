#pragma once
// A render-quality asset: what the renderer spends per frame. Switchable at run time.

#include <string>
#include <string_view>

namespace Engine {

struct RenderQuality {
    std::string name = "Default";
    int msaaSamples = 4;           // 1, 2 or 4 (clamped to what the GPU offers)
    int shadowResolution = 2048;   // side of the shadow atlas in texels; 0 turns shadows off
    int shadowCascades = 1;        // 1, 2 or 4 tiles of the atlas
    float shadowDistance = 25.0f;  // metres from the camera that receive shadows
    float renderScale = 1.0f;      // 3D scene resolution relative to the output (0.25..2)
    bool glow = true;              // bloom-like halo around emissive and additive surfaces

    // Values outside the ranges are pulled inside, so any asset is safe to use.
    RenderQuality Sanitized() const;

    // JSON fields by these names; unknown fields are ignored, a malformed text is logged
    // and answers the defaults.
    static RenderQuality FromJson(std::string_view text, std::string_view assetName);
};

}  // namespace Engine
