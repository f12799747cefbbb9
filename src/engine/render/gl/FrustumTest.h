#pragma once
// Private to the render module: bounding-sphere tests against a view-projection's frustum.

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

#include <array>

namespace Engine::Gl {

class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProj);
    bool Intersects(Vector3 center, float radius) const;
    // The mesh's bounds carried through the model matrix.
    bool Intersects(const Bounds& bounds, const Matrix4x4& model) const;

private:
    std::array<Vector4, 6> planes;
};

}  // namespace Engine::Gl
