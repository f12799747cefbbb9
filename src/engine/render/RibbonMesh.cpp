/*
 * Fills a mesh with a strip of quads, two vertices per point, in one of two ways: around a single
 * line turned towards the eye, or between two given edges. Both builders reset the same static
 * scratch lists, append to them and hand them to Finish, so two builds must not overlap in time.
 * Input that makes no strip clears the mesh instead.
 */
#include "engine/render/RibbonMesh.h"

#include <vector>

namespace Engine::RibbonMesh {

namespace {

// Scratch lists reused from frame to frame: rebuilding a trail allocates nothing once warm.
struct Scratch {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    void Reset()
    {
        positions.clear();
        normals.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
    }
};

Scratch& Shared()
{
    static Scratch s;
    return s;
}

void Finish(Mesh& mesh, const Scratch& s)
{
    mesh.MarkDynamic();
    mesh.SetVertices(s.positions);
    mesh.SetNormals(s.normals);
    mesh.SetUVs(s.uvs);
    mesh.SetColors(s.colors);
    mesh.SetTriangles(s.indices);
}

// Runs from 0 at the first point to 1 at the last: with 5 points, index 1 gives 0.25.
float Fraction(size_t i, size_t n) { return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f; }

}  // namespace

void BuildLine(Mesh& mesh, std::span<const Vector3> points, float startWidth, float endWidth, Color startColor,
               Color endColor, Vector3 eye)
{
    Scratch& s = Shared();
    s.Reset();
    if (points.size() < 2) {
        mesh.Clear();
        return;
    }
    Vector3 lastSide = Vector3::right();
    for (size_t i = 0; i < points.size(); ++i) {
        // Inner points take the direction between both neighbours, which smooths the bend; the end
        // points have one neighbour and use that.
        Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 toEye = eye - points[i];
        Vector3 side = Vector3::Cross(tangent, toEye).normalized();
        // Looking straight down the line: keep the previous side instead of collapsing.
        if (side == Vector3::zero()) side = lastSide;
        lastSide = side;
        float t = Fraction(i, points.size());
        // Widths from 2 to 0 over three points give half widths of 1, 0.5 and 0.
        float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        Color c = Color::Lerp(startColor, endColor, t);
        Vector3 n = toEye.normalized();
        for (float sign : {-1.0f, 1.0f}) {
            s.positions.push_back(points[i] + side * (half * sign));
            s.normals.push_back(n);
            s.uvs.push_back({t, sign < 0 ? 0.0f : 1.0f});
            s.colors.push_back(c);
        }
        if (i > 0) {
            uint32_t a = static_cast<uint32_t>(2 * (i - 1));
            // Each point adds two vertices, so the quad ending at point 2 starts at vertex 2:
            // triangles 2, 3, 4 and 3, 5, 4.
            s.indices.insert(s.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    Finish(mesh, s);
}

void BuildTrail(Mesh& mesh, std::span<const Vector3> edgeA, std::span<const Vector3> edgeB, Color head, Color tail)
{
    Scratch& s = Shared();
    s.Reset();
    if (edgeA.size() != edgeB.size() || edgeA.size() < 2) {
        mesh.Clear();
        return;
    }
    for (size_t i = 0; i < edgeA.size(); ++i) {
        float t = Fraction(i, edgeA.size());
        Color c = Color::Lerp(head, tail, t);
        // The last pair has no successor and looks back instead; the size check above guarantees a
        // predecessor.
        Vector3 along = (i + 1 < edgeA.size() ? edgeA[i + 1] - edgeA[i] : edgeA[i] - edgeA[i - 1]);
        Vector3 n = Vector3::Cross(edgeB[i] - edgeA[i], along).normalized();
        s.positions.insert(s.positions.end(), {edgeA[i], edgeB[i]});
        s.normals.insert(s.normals.end(), {n, n});
        s.uvs.insert(s.uvs.end(), {Vector2(t, 0.0f), Vector2(t, 1.0f)});
        s.colors.insert(s.colors.end(), {c, c});
        if (i > 0) {
            uint32_t a = static_cast<uint32_t>(2 * (i - 1));
            s.indices.insert(s.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    Finish(mesh, s);
}

}  // namespace Engine::RibbonMesh
