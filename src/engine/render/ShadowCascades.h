#pragma once
// Splits the shadowed part of a camera's frustum into cascades and fits a light projection
// around each, snapped to whole shadow texels so shadows do not shimmer as the camera moves.

#include "engine/math/Matrix4x4.h"

#include <array>

namespace Engine {

struct CameraView;

struct ShadowCascades {
    int count = 0;
    std::array<Matrix4x4, 4> lightViewProj;  // world -> light clip space
    std::array<Matrix4x4, 4> atlasMatrix;    // world -> shadow atlas (uv in its tile, depth 0..1)
    std::array<float, 4> farDepth{};         // view depth where each cascade ends
    std::array<int, 4> tileX{}, tileY{};     // tile origin in texels
    int tileSize = 0;

    // cascades 1, 2 or 4; the atlas is one tile for 1, a 2x2 grid otherwise.
    static ShadowCascades Fit(const CameraView& camera, Vector3 lightDirection, float shadowDistance, int cascades,
                              int atlasSize);
};

}  // namespace Engine
