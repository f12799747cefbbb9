/*
 * Builds the basic solids as indexed triangle meshes. Each public function fills a Builder, which
 * collects vertices and indices from flat grids, surfaces of revolution and disks, and Finish
 * copies the lists into a new Mesh. Parts can be appended in any order, because each one offsets
 * its indices by the vertices already present. Vertices are duplicated wherever normals or texture
 * coordinates must differ.
 */
#include "engine/render/Primitives.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <vector>

namespace Engine::Primitives {

namespace {

struct Builder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    // Returns the index of the new vertex. The three lists grow together, so one index addresses
    // all of them.
    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    // Quad grid spanned by u and v (cross(u, v) is the face normal) around centre.
    void Grid(Vector3 center, Vector3 u, Vector3 v, int nu, int nv)
    {
        // u and v are half extents: the grid reaches from center - u - v to center + u + v. All
        // its vertices share this one normal. nu and nv must be at least 1, as both are divisors
        // below.
        Vector3 n = Vector3::Cross(u, v).normalized();
        uint32_t base = static_cast<uint32_t>(positions.size());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i) {
                float s = static_cast<float>(i) / static_cast<float>(nu), t = static_cast<float>(j) / static_cast<float>(nv);
                Add(center + u * (s * 2.0f - 1.0f) + v * (t * 2.0f - 1.0f), n, {s, t});
            }
        // A row has one vertex more than it has quads. With nu = nv = 1 the row is 2 and the
        // single quad uses base, base + 1, base + 2 and base + 3.
        uint32_t row = static_cast<uint32_t>(nu + 1);
        for (uint32_t j = 0; j < static_cast<uint32_t>(nv); ++j)
            for (uint32_t i = 0; i < static_cast<uint32_t>(nu); ++i) {
                uint32_t a = base + j * row + i;
                Quad(a, a + 1, a + row, a + row + 1);
            }
    }

    // a-b along the first direction, a-c along the second, d opposite a.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        // Both triangles turn the same way, so their normals agree with cross(a-b, a-c). Swapping
        // the two directions in a caller flips the face.
        indices.insert(indices.end(), {a, b, c, b, d, c});
    }

    // Surface of revolution about y. The profile runs bottom to top: (radius, y) with its normal.
    struct ProfilePoint {
        float radius, y, normalRadius, normalY;
    };
    void Lathe(const std::vector<ProfilePoint>& profile, int segments)
    {
        uint32_t base = static_cast<uint32_t>(positions.size());
        // The last vertex of a ring repeats the position of the first but has u = 1 instead of 0,
        // so the texture does not run backwards across the seam.
        uint32_t ring = static_cast<uint32_t>(segments + 1);
        for (size_t i = 0; i < profile.size(); ++i)
            for (int j = 0; j <= segments; ++j) {
                float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
                float c = std::cos(a), s = std::sin(a);
                // v follows the index of the profile point, not the distance along the profile.
                // The profile needs at least two points, or the division by size - 1 has a zero
                // divisor.
                const ProfilePoint& p = profile[i];
                Add({p.radius * c, p.y, p.radius * s}, Vector3(p.normalRadius * c, p.normalY, p.normalRadius * s).normalized(),
                    {static_cast<float>(j) / static_cast<float>(segments),
                     static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
            }
        for (uint32_t i = 0; i + 1 < profile.size(); ++i)
            for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
                uint32_t a = base + i * ring + j;
                // Up the profile first, then round: cross(up, round) points outwards.
                Quad(a, a + ring, a + 1, a + ring + 1);
            }
    }

    void Disk(float y, float radius, int segments, bool facingUp)
    {
        Vector3 n = facingUp ? Vector3::up() : Vector3::down();
        // The disk has its own rim vertices, as its normals differ from those of a wall that meets
        // it; sharing them would round off the edge.
        uint32_t center = Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            Add({radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        // The rim repeats its first point at the end, so p + 1 needs no wrap on the last triangle.
        // The two branches differ in order because the same winding would face the wrong way on
        // one side.
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t p = center + 1 + j;
            if (facingUp)
                indices.insert(indices.end(), {center, p + 1, p});
            else
                indices.insert(indices.end(), {center, p, p + 1});
        }
    }

    std::shared_ptr<Mesh> Finish(const char* name)
    {
        auto mesh = std::make_shared<Mesh>(name);
        // Positions must come first: setting them drops lists of another length, and indices are
        // checked against the vertex range.
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(uvs);
        mesh->SetTriangles(indices);
        return mesh;
    }
};

// Quarter circle from the pole (bottom or top) to the equator, as profile points.
void AppendHemisphere(std::vector<Builder::ProfilePoint>& profile, float radius, float centerY, int rings, bool top)
{
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        // The bottom half runs from the pole at -90 degrees to the equator, the top half from the
        // equator to the pole at +90, so both go upwards as Lathe expects.
        float angle = top ? t * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
        float c = std::cos(angle), s = std::sin(angle);
        profile.push_back({radius * c, centerY + radius * s, c, s});
    }
}

}  // namespace

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings)
{
    // Distance from the middle to each hemisphere's centre. Height 2 and radius 0.5 give 0.5, so
    // the ends lie at -1 and 1. A height below twice the radius gives 0, and the result is a
    // sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Builder::ProfilePoint> profile;
    AppendHemisphere(profile, radius, -half, capRings, false);
    // The equator is now in the profile twice, at -half and at half, and Lathe joins the two
    // points into the straight wall.
    AppendHemisphere(profile, radius, half, capRings, true);
    Builder b;
    b.Lathe(profile, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings)
{
    std::vector<Builder::ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float angle = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(angle), radius * std::sin(angle), std::cos(angle), std::sin(angle)});
    }
    Builder b;
    b.Lathe(profile, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments)
{
    float half = height * 0.5f;
    Builder b;
    // Two points with level normals make a smooth wall; the caps are added separately to keep the
    // edges hard.
    b.Lathe({{radius, -half, 1, 0}, {radius, half, 1, 0}}, segments);
    b.Disk(half, radius, segments, true);
    b.Disk(-half, radius, segments, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Box(Vector3 size)
{
    Vector3 h = size * 0.5f;
    Builder b;
    // Half extents along each axis. In each call below the cross product of the last two vectors
    // points along the first. Every face has its own 4 vertices, 24 in all, which keeps the edges
    // hard.
    Vector3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    b.Grid(x, y, z, 1, 1);     // +x
    b.Grid(-x, z, y, 1, 1);    // -x
    b.Grid(y, z, x, 1, 1);     // +y
    b.Grid(-y, x, z, 1, 1);    // -y
    b.Grid(z, x, y, 1, 1);     // +z
    b.Grid(-z, y, x, 1, 1);    // -z
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Plane(float size, int quads)
{
    Builder b;
    float h = size * 0.5f;
    // z comes before x because cross(z, x) is +y. The defaults give 11 x 11 = 121 vertices and 200
    // triangles.
    b.Grid({}, {0, 0, h}, {h, 0, 0}, quads, quads);
    return b.Finish("Plane");
}

}  // namespace Engine::Primitives
