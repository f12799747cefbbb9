/*
 * Splits the camera's view into depth slices and gives each an orthographic box along the sun's
 * direction and a tile in a shared shadow atlas. Fit works slice by slice: it picks the end depth,
 * wraps the slice in a sphere, snaps that to the texel grid, then builds the light matrix and the
 * matrix into the atlas. CasterTexels uses those results to find the atlas rectangle a caster may
 * touch.
 */
#include "engine/render/ShadowCascades.h"

#include "engine/math/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Casters up to this far behind a slice (towards the sun) still reach it.
constexpr float kCasterReach = 40.0f;

struct Sphere {
    Vector3 center;
    float radius = 0.0f;
};

// A sphere keeps its radius when the camera turns, unlike a box fitted to the corners, so shadow
// texels keep their size.
Sphere SliceBounds(const CameraView& camera, float nearDepth, float farDepth)
{
    Matrix4x4 toWorld = camera.view.inverse();
    float tanHalf = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 corners[8];
    int k = 0;
    for (float d : {nearDepth, farDepth})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[k++] = toWorld.MultiplyPoint3x4({sx * d * tanHalf * camera.aspect, sy * d * tanHalf, d});
    Vector3 center;
    for (const Vector3& c : corners) center += c / 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(center, c));
    // Round up so the projection size stays constant between frames.
    return {center, std::ceil(radius * 16.0f) / 16.0f};
}

}  // namespace

ShadowCascades ShadowCascades::Fit(const CameraView& camera, Vector3 lightDirection, float shadowDistance,
                                   int cascades, int atlasSize)
{
    ShadowCascades out;
    // Only 1, 2 or 4 come out, so a request for 3 gives 2. Two cascades also use half-size tiles,
    // side by side.
    out.count = cascades >= 4 ? 4 : (cascades >= 2 ? 2 : 1);
    out.tileSize = out.count == 1 ? atlasSize : atlasSize / 2;
    Vector3 dir = lightDirection.normalized();
    if (dir == Vector3::zero()) dir = Vector3::down();
    // LookRotation needs an up that is not parallel to the direction, so a nearly vertical sun
    // uses forward.
    Quaternion lightRotation =
        Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    Matrix4x4 lightToWorld = Matrix4x4::Rotate(lightRotation);
    Matrix4x4 worldToLight = lightToWorld.inverse();

    float nearDepth = std::max(camera.nearClip, 0.01f);
    float farDepth = std::min(shadowDistance, camera.farClip);
    float sliceStart = nearDepth;
    for (int i = 0; i < out.count; ++i) {
        // Blend of logarithmic and uniform splits: detail near the camera without starving the far slice.
        float f = static_cast<float>(i + 1) / static_cast<float>(out.count);
        float logSplit = nearDepth * std::pow(farDepth / nearDepth, f);
        float uniformSplit = nearDepth + (farDepth - nearDepth) * f;
        // With near 1, far 81 and four cascades, the first split is 3 logarithmic and 21 uniform,
        // which blends to 7.5.
        float sliceEnd = Mathf::LerpUnclamped(uniformSplit, logSplit, 0.75f);
        Sphere s = SliceBounds(camera, sliceStart, sliceEnd);

        // Snap the centre to texels in light space.
        float texel = 2.0f * s.radius / static_cast<float>(out.tileSize);
        Vector3 c = worldToLight.MultiplyPoint3x4(s.center);
        // The grid is fixed to the world origin, because worldToLight only rotates; a moving
        // camera shifts the map by whole texels and shadow edges do not crawl.
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        // Depth 0 lies kCasterReach before the sphere, and the sphere's far side lands on the far
        // plane given below.
        Matrix4x4 view = Matrix4x4::Translate(Vector3(-c.x, -c.y, -(c.z - s.radius - kCasterReach))) * worldToLight;
        Matrix4x4 proj = Matrix4x4::Orthographic(-s.radius, s.radius, -s.radius, s.radius, 0.0f,
                                                 2.0f * s.radius + kCasterReach);
        out.lightViewProj[i] = proj * view;

        out.tileX[i] = out.count == 1 ? 0 : (i % 2) * out.tileSize;
        out.tileY[i] = out.count == 1 ? 0 : (i / 2) * out.tileSize;
        float scale = static_cast<float>(out.tileSize) / static_cast<float>(atlasSize);
        Matrix4x4 toAtlas;
        toAtlas.At(0, 0) = 0.5f * scale;
        toAtlas.At(1, 1) = 0.5f * scale;
        toAtlas.At(2, 2) = 0.5f;
        // Moves -1..1 into the tile's share of 0..1: the second of four tiles has scale 0.5 and
        // offset 0.25 + 0.5, so x covers 0.5 to 1.
        toAtlas.At(0, 3) = 0.5f * scale + static_cast<float>(out.tileX[i]) / static_cast<float>(atlasSize);
        toAtlas.At(1, 3) = 0.5f * scale + static_cast<float>(out.tileY[i]) / static_cast<float>(atlasSize);
        toAtlas.At(2, 3) = 0.5f;
        out.atlasMatrix[i] = toAtlas * out.lightViewProj[i];
        out.farDepth[i] = sliceEnd;
        sliceStart = sliceEnd;
    }
    return out;
}

void TexelRect::Add(const TexelRect& r)
{
    if (r.empty()) return;
    // An empty rectangle's corners must not enter the min and max, or they could stretch the
    // union.
    if (empty()) {
        *this = r;
        return;
    }
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
}

TexelRect ShadowCascades::CasterTexels(int cascade, const Bounds& bounds, const Matrix4x4& model) const
{
    const Matrix4x4 toClip = lightViewProj[static_cast<size_t>(cascade)] * model;
    float minX = 1.0f, minY = 1.0f, maxX = -1.0f, maxY = -1.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 e = bounds.extents;
        const Vector3 p = bounds.center + Vector3((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y,
                                                   (corner & 4) ? e.z : -e.z);
        const Vector3 c = toClip.MultiplyPoint3x4(p);  // orthographic: no divide
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    const float half = 0.5f * static_cast<float>(tileSize);
    // Pads by one texel, clamps to the tile and rounds outwards: with a 1024 tile, -0.5 to 0.5
    // becomes 255 to 769, plus the tile's origin.
    auto texel = [&](float ndc, int origin, float pad) {
        const float t = std::clamp((ndc + 1.0f) * half + pad, 0.0f, static_cast<float>(tileSize));
        return origin + static_cast<int>(pad < 0.0f ? std::floor(t) : std::ceil(t));
    };
    const int x = tileX[static_cast<size_t>(cascade)], y = tileY[static_cast<size_t>(cascade)];
    return {texel(minX, x, -1.0f), texel(minY, y, -1.0f), texel(maxX, x, 1.0f), texel(maxY, y, 1.0f)};
}

}  // namespace Engine
