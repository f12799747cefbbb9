#pragma once
// The triangles a graphic contributes to its canvas's batch, already placed on the surface
// (pixels for screen canvases, world units for world canvases).

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {

struct UiVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

class UiMesh {
public:
    // Later quads are mapped from the graphic's frame by this matrix.
    void SetTransform(const Matrix4x4& localToSurface) { toSurface_ = localToSurface; }
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    // Corners from min to max in the graphic's frame, with texture coordinates from uvMin to uvMax.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    // A quad from four corners (bottom-left, top-left, top-right, bottom-right).
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color);

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

private:
    Matrix4x4 toSurface_;
};

}  // namespace Engine::UI
