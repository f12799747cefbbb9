/*
 * Draws a rim by multiplying the geometry a graphic has just added to the shared mesh. It works on
 * the tail of the vertex and index lists, so it has to run after that graphic's quads are in and
 * before another graphic adds its own.
 */
#include "engine/ui/graphics/Outline.h"

#include "engine/scene/FieldTable.h"
#include "engine/ui/graphics/UiMesh.h"

namespace Engine::UI {

void Outline::DescribeFields(FieldBuilder<Outline>& f)
{
    f.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance);
}

void Outline::ModifyMesh(UiMesh& mesh, size_t firstVertex, size_t firstIndex, const Matrix4x4& localToSurface) const
{
    const size_t vertexCount = mesh.vertices.size() - firstVertex;
    const size_t indexCount = mesh.indices.size() - firstIndex;
    if (vertexCount == 0 || effectDistance <= 0.0f || effectColor.a <= 0.0f) return;
    // Eight directions: the four diagonals alone leave notches on straight strokes.
    constexpr float kDiagonal = 0.7071f;
    const Vector2 directions[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                                   {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
    mesh.vertices.reserve(mesh.vertices.size() + vertexCount * 8);
    mesh.indices.reserve(mesh.indices.size() + indexCount * 8);
    // Copies 1..7 and then the untouched face are appended; the original range becomes copy 0.
    for (int copy = 1; copy <= 8; ++copy) {
        // Indices count from the start of the mesh, so each copy must point to its own vertices:
        // for one quad of 4 vertices, copy 3 adds 12.
        const auto shift = static_cast<uint32_t>(vertexCount * static_cast<size_t>(copy));
        for (size_t i = 0; i < vertexCount; ++i) mesh.vertices.push_back(mesh.vertices[firstVertex + i]);
        for (size_t i = 0; i < indexCount; ++i) mesh.indices.push_back(mesh.indices[firstIndex + i] + shift);
    }
    // Copy 8 is left out, keeping its place and colours; its indices come last.
    for (int copy = 0; copy < 8; ++copy) {
        // The vertices are already in surface space, so the offset is turned and scaled to match,
        // as a direction without translation.
        const Vector3 offset = localToSurface.MultiplyVector(
            Vector3(directions[copy].x * effectDistance, directions[copy].y * effectDistance, 0.0f));
        const size_t begin = firstVertex + vertexCount * static_cast<size_t>(copy);
        for (size_t i = begin; i < begin + vertexCount; ++i) {
            UiVertex& v = mesh.vertices[i];
            v.x += offset.x;
            v.y += offset.y;
            v.z += offset.z;
            v.r = effectColor.r;
            v.g = effectColor.g;
            v.b = effectColor.b;
            v.a *= effectColor.a;
        }
    }
}

}  // namespace Engine::UI
