/*
 * Holds mesh data in CPU lists and copies it to GPU buffers only when it is about to be drawn. The
 * setters change the lists and mark the mesh dirty; BindForDraw creates the GL objects when
 * needed, has Upload refill them if dirty, and leaves the vertex array bound. Positions have to be
 * set before the other vertex data and the triangles, which are checked against the vertex count.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"

#include <utility>

namespace Engine {

using Gl::gl;

namespace {
// Must agree with the order of values in Upload and the attribute sizes in BindForDraw.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::BuildPending()
{
    // The stored build is taken out before it runs, so it runs once, and a nested call from within
    // it finds nothing to do.
    if (auto build = std::exchange(pendingBuild, {})) build(*this);
}

void Mesh::SetVertices(std::span<const Vector3> values)
{
    // With an unchanged count the other lists stay, so a deforming mesh can send positions alone;
    // its normals then stay as they were until set or recalculated. With a new count they no
    // longer line up and are dropped.
    if (values.size() != positions.size()) {
        normalList.clear();
        uvList.clear();
        colorList.clear();
    }
    positions.assign(values.begin(), values.end());
    RecalculateBounds();
    dirty = true;
}

// An empty input is accepted and clears the list, and so does one of the wrong length. Upload then
// fills in defaults, so a list is either empty or as long as the positions at this point.
template <typename T>
static void AssignMatching(std::vector<T>& list, std::span<const T> values, size_t vertexCount, const char* what,
                           const std::string& meshName)
{
    if (!values.empty() && values.size() != vertexCount) {
        Log::Error(fmt::format("Mesh {}: {} {} for {} vertices, ignored", meshName, values.size(), what, vertexCount));
        list.clear();
        return;
    }
    list.assign(values.begin(), values.end());
}

void Mesh::SetNormals(std::span<const Vector3> values)
{
    AssignMatching(normalList, values, positions.size(), "normals", name);
    dirty = true;
}

void Mesh::SetUVs(std::span<const Vector2> values)
{
    AssignMatching(uvList, values, positions.size(), "uvs", name);
    dirty = true;
}

void Mesh::SetColors(std::span<const Color> values)
{
    AssignMatching(colorList, values, positions.size(), "colours", name);
    dirty = true;
}

void Mesh::SetSubMeshCount(int count)
{
    // Keeps at least one submesh. Growing adds empty ones, and shrinking discards those at the end
    // with their triangles.
    subMeshes.resize(static_cast<size_t>(count < 1 ? 1 : count));
    dirty = true;
}

void Mesh::SetTriangles(std::span<const uint32_t> indices, int subMesh)
{
    if (subMesh < 0) return;
    // Naming a submesh past the end creates the ones between too: index 2 on a mesh with one
    // submesh makes three.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    auto& list = subMeshes[static_cast<size_t>(subMesh)];
    // Emptied before the checks, so rejected input leaves nothing to draw instead of the old
    // triangles.
    list.clear();
    dirty = true;
    if (indices.size() % 3 != 0) {
        Log::Error(fmt::format("Mesh {}: {} indices is not a whole number of triangles", name, indices.size()));
        return;
    }
    for (uint32_t i : indices) {
        if (i >= positions.size()) {
            Log::Error(fmt::format("Mesh {}: index {} out of range ({} vertices)", name, i, positions.size()));
            return;
        }
    }
    list.assign(indices.begin(), indices.end());
}

void Mesh::Clear()
{
    positions.clear();
    normalList.clear();
    uvList.clear();
    colorList.clear();
    // The submeshes are emptied but not removed, so their count survives a Clear.
    for (auto& s : subMeshes) s.clear();
    bound = {};
    dirty = true;
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const
{
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<uint32_t> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes[static_cast<size_t>(subMesh)] : none;
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sum(positions.size());
    for (const auto& list : subMeshes)
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            Vector3 a = positions[list[t]], b = positions[list[t + 1]], c = positions[list[t + 2]];
            // The cross product is left at its full length, twice the triangle's area, so large
            // triangles weigh more in the shared normal. Only vertices shared by index are
            // smoothed; separate vertices at the same position keep a hard edge.
            Vector3 n = Vector3::Cross(b - a, c - a);
            sum[list[t]] += n;
            sum[list[t + 1]] += n;
            sum[list[t + 2]] += n;
        }
    for (auto& n : sum) n = n.normalized();
    normalList = std::move(sum);
    dirty = true;
}

void Mesh::RecalculateBounds()
{
    if (positions.empty()) {
        bound = {};
        return;
    }
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // Stored as centre and half size: x from -1 to 3 gives centre 1 and extent 2.
    bound = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The ranges are filled by Upload, so ask after BindForDraw; before the first upload the result is
// an empty range.
Mesh::Range Mesh::SubMeshRange(int subMesh) const
{
    if (subMesh < 0 || subMesh >= static_cast<int>(gpu.ranges.size())) return {};
    return gpu.ranges[static_cast<size_t>(subMesh)];
}

void Mesh::ReleaseGpu()
{
    // Object names mean something only in the context that made them. After a context change they
    // are just forgotten, because deleting them could hit unrelated objects that have the same
    // numbers.
    if (gpu.vao && Gl::Loaded() && gpu.generation == Gl::ContextGeneration()) {
        gl.DeleteVertexArrays(1, &gpu.vao);
        gl.DeleteBuffers(1, &gpu.vbo);
        gl.DeleteBuffers(1, &gpu.ibo);
    }
    gpu = {};
}

void Mesh::Upload()
{
    // Shared scratch (render thread only): dynamic meshes upload every frame without allocating.
    static std::vector<float> interleaved;
    static std::vector<uint32_t> indices;
    interleaved.resize(positions.size() * kFloatsPerVertex);
    for (size_t i = 0; i < positions.size(); ++i) {
        float* v = &interleaved[i * kFloatsPerVertex];
        // Missing data gets defaults: a normal pointing up and the colour white, which leaves the
        // material's colour unchanged when multiplied.
        Vector3 n = i < normalList.size() ? normalList[i] : Vector3(0, 1, 0);
        Vector2 uv = i < uvList.size() ? uvList[i] : Vector2();
        Color c = i < colorList.size() ? colorList[i] : Color::white();
        float values[kFloatsPerVertex] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z,
                                          uv.x,           uv.y,           c.r,            c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    indices.clear();
    gpu.ranges.clear();
    for (const auto& list : subMeshes) {
        // Submeshes share one index buffer, and each range holds a start and a count. Lists of 6
        // and 3 indices give {0, 6} and {6, 3}.
        gpu.ranges.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(list.size())});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // The vertex array comes first because it records the element buffer binding; otherwise the
    // bind below would alter whichever array was bound before.
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                  usage);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                  usage);
    dirty = false;
}

bool Mesh::BindForDraw()
{
    if (positions.empty() || !Gl::Loaded()) return false;
    // The context was replaced, so the old names are dropped without deletion and new objects are
    // made below.
    if (gpu.vao && gpu.generation != Gl::ContextGeneration()) gpu = {};
    if (!gpu.vao) {
        gpu.generation = Gl::ContextGeneration();
        gl.GenVertexArrays(1, &gpu.vao);
        gl.GenBuffers(1, &gpu.vbo);
        gl.GenBuffers(1, &gpu.ibo);
        gl.BindVertexArray(gpu.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        // Byte offsets come out as 0, 12, 24 and 32, within a stride of 48. They stay valid across
        // uploads, since Upload refills the same buffer objects.
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            gl.EnableVertexAttribArray(a);
            gl.VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += static_cast<size_t>(sizes[a]) * sizeof(float);
        }
        // The new buffers are empty, so an upload is due even when the lists have not changed.
        dirty = true;
    }
    if (dirty) Upload();
    gl.BindVertexArray(gpu.vao);
    return true;
}

}  // namespace Engine
