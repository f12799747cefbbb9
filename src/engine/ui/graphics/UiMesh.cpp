/*
 * Appends quads as four vertices and six indices, mapping corners through the current matrix, so
 * SetTransform must come before the quads it should place.
 */
#include "engine/ui/graphics/UiMesh.h"

namespace Engine::UI {

void UiMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color)
{
    const Vector2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    AddQuad(corners, uvs, color);
}

void UiMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color)
{
    const auto first = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        Vector3 p = toSurface_.MultiplyPoint3x4(Vector3(corners[i].x, corners[i].y, 0.0f));
        vertices.push_back({p.x, p.y, p.z, uvs[i].x, uvs[i].y, color.r, color.g, color.b, color.a});
    }
    // Two triangles share the diagonal: with 8 vertices already stored, the indices are 8, 9, 10
    // and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

}  // namespace Engine::UI
