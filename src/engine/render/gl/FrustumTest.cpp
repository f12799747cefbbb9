/*
 * Culls by bounding sphere: six inward-facing planes are taken from a matrix, and a sphere is
 * rejected once it lies wholly outside one of them. A sphere near a corner may pass without
 * touching the frustum, which costs a draw but hides nothing.
 */
#include "engine/render/gl/FrustumTest.h"

#include <algorithm>
#include <cmath>

namespace Engine::Gl {

Frustum::Frustum(const Matrix4x4& m)
{
    // Each plane is the last row plus or minus one of the others (clip-space -w <= x,y,z <= w).
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        Vector4 p{m.At(3, 0) + sign * m.At(row, 0), m.At(3, 1) + sign * m.At(row, 1), m.At(3, 2) + sign * m.At(row, 2),
                  m.At(3, 3) + sign * m.At(row, 3)};
        // Unit normals turn the plane equation into a true distance, comparable with a radius.
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0.0f) p = {p.x / len, p.y / len, p.z / len, p.w / len};
        planes[static_cast<size_t>(i)] = p;
    }
}

bool Frustum::Intersects(Vector3 c, float radius) const
{
    for (const Vector4& p : planes)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& bounds, const Matrix4x4& model) const
{
    Vector3 center = model.MultiplyPoint3x4(bounds.center);
    float scale = 0.0f;
    // The longest axis sets the growth: scale (1, 3, 2) triples the radius.
    for (int col = 0; col < 3; ++col)
        scale = std::max(scale, Vector3(model.At(0, col), model.At(1, col), model.At(2, col)).magnitude());
    return Intersects(center, bounds.extents.magnitude() * scale);
}

}  // namespace Engine::Gl
