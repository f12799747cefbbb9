/*
 * Answers which mesh an object shows: one that was assigned, or a primitive generated from the
 * content fields. sharedMesh() asks SharedPrimitive at most once per filter and keeps the result.
 * SharedPrimitive looks in a process-wide cache first and builds only on a miss, and since the
 * cache holds weak references, the filters and other holders keep a primitive alive.
 */
#include "engine/render/scene/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Engine {

namespace {

using PrimitiveKey = std::tuple<std::string, float, float, float, float, float, int>;

std::shared_ptr<Mesh> BuildPrimitive(const std::string& name, float radius, float height, Vector3 size, int segments)
{
    // 0 or less means the primitive's own default; other values are held to 3..256, so 2 gives 3
    // and 300 gives 256.
    const int around = segments > 0 ? std::clamp(segments, 3, 256) : 0;
    if (name == "Capsule") return around ? Primitives::Capsule(radius, height, around) : Primitives::Capsule(radius, height);
    if (name == "Cylinder") return around ? Primitives::Cylinder(radius, height, around) : Primitives::Cylinder(radius, height);
    // Spheres get three quarters as many divisions the other way, at least 2: 16 gives 12, and 3
    // gives 9 / 4 = 2.
    if (name == "Sphere") return around ? Primitives::Sphere(radius, around, std::max(2, around * 3 / 4)) : Primitives::Sphere(radius);
    if (name == "Box") return Primitives::Box(size);
    if (name == "Plane") return around ? Primitives::Plane(size.x, around) : Primitives::Plane(size.x);
    return nullptr;
}

}  // namespace

std::shared_ptr<Mesh> SharedPrimitive(const std::string& name, float radius, float height, Vector3 size, int segments)
{
    // Weak entries: a primitive nobody draws any more is freed with its GPU buffers.
    static std::map<PrimitiveKey, std::weak_ptr<Mesh>> cache;
    // The key takes every parameter as given, even ones the shape ignores: two boxes of equal size
    // but different radius are separate meshes.
    const PrimitiveKey key{name, radius, height, size.x, size.y, size.z, segments};
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto mesh = it->second.lock()) return mesh;
    }
    auto mesh = BuildPrimitive(name, radius, height, size, segments);
    if (!mesh) {
        Log::Warning(fmt::format("MeshFilter: unknown primitive '{}'", name));
        return nullptr;
    }
    // Also overwrites an expired entry, since keys stay in the map after their mesh is freed.
    cache[key] = mesh;
    return mesh;
}

void MeshFilter::DescribeFields(FieldBuilder<MeshFilter>& f)
{
    f.Field("mesh", &MeshFilter::mesh)
        .Field("primitive", &MeshFilter::primitive)
        .Field("radius", &MeshFilter::radius)
        .Field("height", &MeshFilter::height)
        .Field("size", &MeshFilter::size)
        .Field("segments", &MeshFilter::segments);
}

const std::shared_ptr<Mesh>& MeshFilter::sharedMesh()
{
    if (mesh) return mesh;
    // The flag is set before the lookup, so an unknown name warns once per filter rather than on
    // each draw. Changes to primitive or its dimensions after this point have no effect.
    if (!primitiveResolved_) {
        primitiveResolved_ = true;
        if (!primitive.empty()) primitiveMesh_ = SharedPrimitive(primitive, radius, height, size, segments);
    }
    return primitiveMesh_;
}

}  // namespace Engine
