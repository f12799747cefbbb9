#pragma once
// Splits the shadowed part of a camera's frustum into cascades and fits a light projection
// around each, snapped to whole shadow texels so shadows do not shimmer as the camera moves.

#include "engine/math/Matrix4x4.h"

#include <array>

namespace Engine {

struct Bounds;
struct CameraView;

// A rectangle of atlas texels, x0..x1 and y0..y1 exclusive of the ends; empty when x1 <= x0 or y1 <= y0.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(const TexelRect& r);
};

struct ShadowCascades {
    int count = 0;
    std::array<Matrix4x4, 4> lightViewProj;  // world -> light clip space
    std::array<Matrix4x4, 4> atlasMatrix;    // world -> shadow atlas (uv in its tile, depth 0..1)
    std::array<float, 4> farDepth{};         // view depth where each cascade ends
    std::array<int, 4> tileX{}, tileY{};     // tile origin in texels
    int tileSize = 0;

    // cascades 1, 2 or 4; the atlas is one tile for 1, a 2x2 grid otherwise.
    // The texels of cascade's tile that a caster with these mesh bounds can cover (a texel of margin).
    TexelRect CasterTexels(int cascade, const Bounds& bounds, const Matrix4x4& model) const;

    static ShadowCascades Fit(const CameraView& camera, Vector3 lightDirection, float shadowDistance, int cascades,
                              int atlasSize);
};

}  // namespace Engine
