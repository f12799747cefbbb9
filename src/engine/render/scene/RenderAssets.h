#pragma once
// Render content as assets: materials ("material", Materials/<name>.material.json), meshes
// ("mesh", <path>.mesh.json) and render-quality settings ("renderquality", <path>.renderquality.json).
//
// A material file:
//     {"name": "Blade", "kind": "Emissive", "color": [0.3, 0.8, 1], "emission": [0.05, 0.2, 0.3],
//      "smoothness": 0.4, "glow": 1, "doubleSided": false, "texture": "SoftDot"}
// Every field may be left out; the name defaults to the file's. Fields of the wrong type or an
// unknown kind are logged and keep their defaults; a file that is not a JSON object loads nothing.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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

// A mesh file: {"vertices": [[x, y, z], ...], "normals": [...], "uv": [[u, v], ...],
//               "triangles": [i, ...]  or  "submeshes": [[i, ...], [i, ...]]}
// Normals are computed when absent; lists of another length than the vertices are dropped with a
// warning, and so are triangles with indices out of range. Null when there are no vertices.
std::shared_ptr<Mesh> ParseMesh(std::string_view text, std::string_view defaultName);

// Null (after a log line) when text is not a JSON object.
std::shared_ptr<Material> ParseMaterial(std::string_view text, std::string_view defaultName);

// Makes "material", "mesh" and "renderquality" resources loadable by path.
void RegisterRenderAssetKinds();

}  // namespace Engine
