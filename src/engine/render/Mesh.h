#pragma once
// Triangle meshes from vertex and index lists. Any list may change every frame (sword trails);
// the GPU copy is refreshed lazily on the next draw. Submeshes pair with a renderer's materials.
// A mesh made from live data may defer its build to the draw (DeferBuild): runs that draw
// nothing never build it.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Asset.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;
};

class Mesh : public Asset {
public:
    static constexpr const char* AssetKind = "mesh";

    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // Setting the vertices drops lists of another length, so stale normals never pair with new points.
    void SetVertices(std::span<const Vector3> positions);
    void SetNormals(std::span<const Vector3> values);
    void SetUVs(std::span<const Vector2> values);
    void SetColors(std::span<const Color> values);
    // Indices out of range are refused with a log line (the submesh is left empty).
    void SetTriangles(std::span<const uint32_t> indices, int subMesh = 0);
    void SetSubMeshCount(int count);
    void Clear();
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    // Rebuilt every frame: keep the GPU buffer in streaming mode.
    void MarkDynamic() { dynamic = true; }
    // Replaces the build still pending; BuildPending runs it once. An empty build cancels it.
    void DeferBuild(std::function<void(Mesh&)> build) { pendingBuild = std::move(build); }
    // The renderer calls this before it reads the mesh.
    void BuildPending();

    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Vector2>& uv() const { return uvList; }
    const std::vector<Color>& colors() const { return colorList; }
    const std::vector<uint32_t>& triangles(int subMesh = 0) const;
    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    int vertexCount() const { return static_cast<int>(positions.size()); }
    const Bounds& bounds() const { return bound; }

    // Render module only: uploads when changed and binds the vertex array. False when empty.
    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    bool BindForDraw();
    Range SubMeshRange(int subMesh) const;

private:
    void ReleaseGpu();
    void Upload();

    std::vector<Vector3> positions;
    std::vector<Vector3> normalList;
    std::vector<Vector2> uvList;
    std::vector<Color> colorList;
    std::vector<std::vector<uint32_t>> subMeshes{1};
    Bounds bound;
    bool dynamic = false;
    bool dirty = true;
    std::function<void(Mesh&)> pendingBuild;

    struct Gpu {
        unsigned vao = 0, vbo = 0, ibo = 0;
        uint32_t generation = 0;
        std::vector<Range> ranges;
    } gpu;
};

}  // namespace Engine
