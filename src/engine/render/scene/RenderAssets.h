#pragma once
// Render content as assets: materials ("material", Materials/<name>.material.json) and
// render-quality settings ("renderquality", <path>.renderquality.json).
//
// A material file:
//     {"name": "Blade", "kind": "Emissive", "color": [0.3, 0.8, 1], "emission": [0.05, 0.2, 0.3],
//      "smoothness": 0.4, "glow": 1, "doubleSided": false, "texture": "SoftDot"}
// Every field may be left out; the name defaults to the file's. Fields of the wrong type or an
// unknown kind are logged and keep their defaults; a file that is not a JSON object loads nothing.

#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/Asset.h"

#include <memory>
#include <string_view>

namespace Engine {

class RenderQualityAsset : public Asset {
public:
    static constexpr const char* AssetKind = "renderquality";

    explicit RenderQualityAsset(RenderQuality quality) : quality(std::move(quality)) {}
    RenderQuality quality;
};

// Null (after a log line) when text is not a JSON object.
std::shared_ptr<Material> ParseMaterial(std::string_view text, std::string_view defaultName);

// Adds both kinds to Resources; done when the render library loads, safe to repeat.
void RegisterRenderAssetKinds();

}  // namespace Engine
