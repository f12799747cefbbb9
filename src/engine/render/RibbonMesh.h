#pragma once
// Strips built on the CPU every frame: camera-facing polylines (line renderers) and
// two-sided ribbons between pairs of edge points (sword trails).

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

#include <span>

namespace Engine::RibbonMesh {

// A polyline of the given width whose flat side faces the eye. Fewer than two points: empty.
void BuildLine(Mesh& mesh, std::span<const Vector3> points, float startWidth, float endWidth, Color startColor,
               Color endColor, Vector3 eye);

// One quad between each consecutive pair of edges (edgeA[i], edgeB[i]); colour fades from head
// (index 0) to tail. Seen from both sides with any non-lit or double-sided material. Mismatched lists: empty.
void BuildTrail(Mesh& mesh, std::span<const Vector3> edgeA, std::span<const Vector3> edgeB, Color head, Color tail);

}  // namespace Engine::RibbonMesh
