/*
 * Checks the geometry handed to the renderer without needing a GL context. Mesh has to refuse
 * index lists that don't fit its vertices, the primitives have to wind their triangles one way,
 * and the ribbon builders have to turn point lists into strips that face the viewer. The builders
 * write into a mesh the caller owns, so refused input must also clear what that mesh held before.
 */
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/RibbonMesh.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Mesh, RefusesIndicesOutsideTheVertexList)
{
    Mesh m("m");
    std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.SetVertices(v);
    m.SetTriangles(std::vector<uint32_t>{0, 1, 3});
    EXPECT_TRUE(m.triangles().empty());
    // Two indices make no whole triangle, so the list is refused although both are in range.
    m.SetTriangles(std::vector<uint32_t>{0, 1});
    EXPECT_TRUE(m.triangles().empty());
    m.SetTriangles(std::vector<uint32_t>{0, 2, 1});
    EXPECT_EQ(m.triangles().size(), 3u);
    // New vertices of another count drop the stale per-vertex lists.
    m.SetNormals(std::vector<Vector3>(3, Vector3::up()));
    m.SetVertices(std::vector<Vector3>(4));
    EXPECT_TRUE(m.normals().empty());
}

// Front faces wind clockwise as seen from outside: cross(b - a, c - a) points out of the shape.
TEST(Primitives, EveryTriangleFacesOutwards)
{
    for (auto mesh : {Primitives::Capsule(), Primitives::Box(), Primitives::Sphere(), Primitives::Cylinder()}) {
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        ASSERT_FALSE(t.empty()) << mesh->name;
        int inward = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            Vector3 n = Vector3::Cross(b - a, c - a);
            if (n.sqrMagnitude() < 1e-12f) continue;  // poles
            // The centroid stands in for the outward direction, which works for convex shapes
            // around the origin.
            if (Vector3::Dot(n, (a + b + c) / 3.0f) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << mesh->name;
    }
    auto plane = Primitives::Plane();
    const auto& v = plane->vertices();
    const auto& t = plane->triangles();
    // A flat sheet has no inside, so its first triangle is checked for facing up instead.
    EXPECT_GT(Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).y, 0.0f);
}

TEST(RibbonMesh, LinesFaceTheEyeAndBadInputEmpties)
{
    Mesh line("line");
    std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    RibbonMesh::BuildLine(line, points, 0.2f, 0.2f, Color::white(), Color::white(), {1, 0, -5});
    ASSERT_EQ(line.vertexCount(), 6);
    // Width spreads across the view (y here), not towards the eye.
    EXPECT_NEAR(line.vertices()[1].y - line.vertices()[0].y, 0.2f, 1e-5f);
    EXPECT_NEAR(line.vertices()[1].z, line.vertices()[0].z, 1e-5f);
    // The mesh still holds six vertices here, so a count of 0 shows that a single point clears it.
    RibbonMesh::BuildLine(line, std::vector<Vector3>{{0, 0, 0}}, 0.2f, 0.2f, Color::white(), Color::white(), {});
    EXPECT_EQ(line.vertexCount(), 0);
    Mesh trail("trail");
    RibbonMesh::BuildTrail(trail, points, std::vector<Vector3>(2), Color::white(), Color::clear());
    EXPECT_EQ(trail.vertexCount(), 0);
}
